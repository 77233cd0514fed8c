#pragma once
// The words of the payables by payment month on the receivables' layout: vendors, payment
// months, 應付/已付/未付, the state 已付款/未付款/全部.

#include "receivables/ReceivablesLayout.h"

namespace payables {

receivables::AgeingWords payablesWords();

} // namespace payables
