#pragma once

#include <string>

namespace pushfold {

// A library opened at run time by its versioned soname, so that a program
// which never needs it never pays for loading it. It stays loaded for the
// life of the process (libraries with threads of their own do not unload
// safely).
class SharedLibrary {
public:
    // False (and Error() set, naming `package`, which provides the library)
    // when the library cannot be loaded.
    bool Open(const char* soname, const char* package);
    // Points `function` at the library's `name`; false (and Error() set) when
    // it has no such name. Does nothing once something failed.
    template <typename Function>
    bool Bind(const char* name, Function& function) {
        void* address = Find(name);
        function = reinterpret_cast<Function>(address);
        return address != nullptr;
    }
    // Says which library failed, why, and which package provides it.
    const std::string& Error() const { return error_; }

private:
    void* Find(const char* name);

    void* handle_ = nullptr;
    std::string soname_;
    std::string error_;
};

}  // namespace pushfold
