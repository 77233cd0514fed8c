#pragma once
// A message service that notes whether a save's transaction was still open when its message
// showed: a failed save must roll back first, so no PC waits behind an open message box.

#include "platform/db/Db.h"
#include "platform/forms/Messages.h"

#include <vector>

namespace testing_support {

class TransactionWatch : public platform::MessageService {
public:
    explicit TransactionWatch(platform::Db& db)
        : m_db(db)
        , m_previous(platform::setMessageService(this))
    {
    }
    ~TransactionWatch() override { platform::setMessageService(m_previous); }
    platform::MsgAnswer show(const platform::Message& m) override
    {
        shown.push_back(m);
        openWhileShown = openWhileShown || m_db.inTransaction();
        return m.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes : platform::MsgAnswer::Ok;
    }
    std::vector<platform::Message> shown;
    bool openWhileShown = false;

private:
    platform::Db& m_db;
    platform::MessageService* m_previous;
};

} // namespace testing_support
