/*
 * Checks how the default data and cache directories follow from environment variables, using a
 * helper that changes a variable for one scope.
 */
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pushfold {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope (null: unset), then restores it.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The value is copied because the text getenv returns may change with a later setenv. The
        // optional keeps unset apart from empty, so each is restored as it was.
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        Set(value);
    }
    ~EnvOverride() { Set(saved_ ? saved_->c_str() : nullptr); }

private:
    void Set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(DataDirectoryTest, FollowsTheXdgVariableThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* data;
        const char* cache;
    };
    // An empty or relative XDG value counts as unset; without an absolute HOME the result is a
    // relative path.
    const Case cases[] = {
        {"/x/dir", "/home/u", "/x/dir/pushfold", "/x/dir/pushfold"},
        {nullptr, "/home/u", "/home/u/.local/share/pushfold", "/home/u/.cache/pushfold"},
        {"", "/home/u", "/home/u/.local/share/pushfold", "/home/u/.cache/pushfold"},
        {"relative/dir", "/home/u", "/home/u/.local/share/pushfold", "/home/u/.cache/pushfold"},
        {nullptr, "relative", ".pushfold", ".pushfold/cache"},
        {nullptr, nullptr, ".pushfold", ".pushfold/cache"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        EnvOverride home("HOME", c.home);
        {
            // Restored at the end of this block, so the cache check runs without the data
            // variable's override.
            EnvOverride xdg("XDG_DATA_HOME", c.xdg);
            EXPECT_EQ(DefaultDataDirectory(), fs::path(c.data));
        }
        EnvOverride xdg("XDG_CACHE_HOME", c.xdg);
        EXPECT_EQ(DefaultCacheDirectory(), fs::path(c.cache));
    }
}

}  // namespace
}  // namespace pushfold
