// Libraries loaded at run time: a missing library or name is a clear error,
// never a crash.
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

// Relies on libcurl being installed. The second argument of Open is the package name, which is
// used for the error text.
TEST(SharedLibrary, BindsTheNamesOfALibraryThatIsThere) {
    SharedLibrary library;
    ASSERT_TRUE(library.Open("libcurl.so.4", "libcurl4")) << library.Error();
    // The pointer's type gives the signature Bind fills in, so it must match the real function.
    const char* (*version)() = nullptr;
    ASSERT_TRUE(library.Bind("curl_version", version)) << library.Error();
    EXPECT_NE(std::string(version()).find("libcurl"), std::string::npos);
}

TEST(SharedLibrary, AMissingLibraryOrNameSaysWhichAndBindsNothing) {
    SharedLibrary missing;
    EXPECT_FALSE(missing.Open("libpushfold-none.so.9", "libpushfold-none9"));
    EXPECT_NE(missing.Error().find("cannot load libpushfold-none.so.9"), std::string::npos)
        << missing.Error();
    EXPECT_NE(missing.Error().find("libpushfold-none9"), std::string::npos) << "names the package";
    void (*function)() = nullptr;
    // Binding on a library that never opened must fail and leave the pointer untouched.
    EXPECT_FALSE(missing.Bind("anything", function));
    EXPECT_EQ(function, nullptr);

    SharedLibrary curl;
    ASSERT_TRUE(curl.Open("libcurl.so.4", "libcurl4"));
    EXPECT_FALSE(curl.Bind("curl_no_such_function", function));
    EXPECT_NE(curl.Error().find("libcurl.so.4 lacks curl_no_such_function"), std::string::npos)
        << curl.Error();
    const char* (*version)() = nullptr;
    // curl_version does exist in this library, but the failed lookup above sticks to the object,
    // so a half-bound set of functions cannot pass as complete.
    EXPECT_FALSE(curl.Bind("curl_version", version)) << "nothing binds once a name failed";
}

}  // namespace
}  // namespace pushfold
