#pragma once

#include <gtest/gtest.h>

#include <string>

// Case tables carry a `name`; the suite is named by it so a failure says which case it was.
// Each case type also gets `void PrintTo(const Case&, std::ostream*)` printing that name, or the test
// list shows the case as raw bytes.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};
