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

// The table of functions `Table` of one library, loaded on the first call and
// kept: null (and `error` set) when the library cannot be loaded, then and on
// every later call. `bind` points the table's members at the library and may
// do the library's one-time start; it returns false, and may set `failure`,
// when that fails.
template <typename Table>
const Table* LoadLibraryOnce(const char* soname, const char* package,
                             bool (*bind)(SharedLibrary& library, Table& table, std::string& failure),
                             std::string& error) {
    static std::string failure;
    static const Table* const loaded = [&]() -> const Table* {
        static Table table;
        static SharedLibrary library;
        if (!library.Open(soname, package) || !bind(library, table, failure)) {
            if (failure.empty()) {
                failure = library.Error();
            }
            return nullptr;
        }
        return &table;
    }();
    if (loaded == nullptr) {
        error = failure;
    }
    return loaded;
}

}  // namespace pushfold
