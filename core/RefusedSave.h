#pragma once
// A save a window's own rules refuse inside its store (a record that repeats another, a number
// that cannot be made). RecordWindowBase shows it under its own title, where other failures
// of a save take "儲存錯誤" or "更新錯誤".

#include "platform/db/DbError.h"

namespace core {

class RefusedSave : public platform::DbError {
public:
    RefusedSave(const QString& message, QString title)
        : platform::DbError(message)
        , m_title(std::move(title))
    {
    }
    const QString& title() const { return m_title; }

private:
    QString m_title;
};

} // namespace core
