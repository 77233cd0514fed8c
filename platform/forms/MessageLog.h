#pragma once
// For tests that drive the real executable: when the environment variable VANTREL_MESSAGE_LOG
// names a file, every message is appended to it (title, a tab, the text, one line each; line
// breaks in the text written as \n) in place of a box, and answered with the box's escape
// choice (確定 alone, else 取消 or 否), so nothing is ever confirmed on a clerk's behalf.

namespace platform {

// Installs the log when the variable is set; otherwise does nothing.
void logMessagesWhenAsked();

} // namespace platform
