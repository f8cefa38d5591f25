#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace Zandrel::TestSupport {

// A folder below the temporary directory for the running test alone: named after this process
// and the test. Names of parameterised tests hold '/', which would nest one folder in another
// and leave the outer one behind, so it becomes '-'.
inline std::filesystem::path TestScratchDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                       "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace Zandrel::TestSupport
