#pragma once
// A stand-in for a picker or small dialog: when shown modally it sets its answer as the real
// window would (PickResult, CopyConfirmed ...) and closes.

#include <QDialog>
#include <functional>

namespace testing_support {

class StandIn : public QDialog {
public:
    explicit StandIn(std::function<void()> answer)
        : m_answer(std::move(answer))
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    int exec() override
    {
        m_answer();
        deleteLater();
        return Accepted;
    }

private:
    std::function<void()> m_answer;
};

} // namespace testing_support
