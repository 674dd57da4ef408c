/*
 * Loads a shared library at run time and looks up its symbols by name, leaving a readable message
 * in error_ when either step fails.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace pushfold {

bool SharedLibrary::Open(const char* soname, const char* package) {
    soname_ = soname;
    dlerror();
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = "cannot load " + soname_ + " (" + (why != nullptr ? why : "not found") +
                 "); it comes with the package " + package;
        return false;
    }
    return true;
}

void* SharedLibrary::Find(const char* name) {
    // The first missing symbol sticks: later lookups return null as well, so error_ goes on naming
    // that one.
    if (handle_ == nullptr || !error_.empty()) {
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
        error_ = soname_ + " lacks " + name + "; it is older than this program needs";
    }
    return address;
}

}  // namespace pushfold
