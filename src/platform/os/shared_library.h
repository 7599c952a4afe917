#pragma once
// A library opened at run time rather than linked, so that it and everything
// it pulls in load only when and where they are first needed (the sound
// libraries: on the start-up worker, off the UI thread). Once opened it
// stays loaded to the end of the process.

#include <string>

namespace platform::os {

class SharedLibrary {
public:
    // False, with the loader's reason, when it cannot be opened.
    bool open(const char* soname, std::string& why);

    // Points fn at the named function; false (and why) when it is missing.
    template <class Fn>
    bool bind(Fn& fn, const char* name, std::string& why) {
        fn = reinterpret_cast<Fn>(symbol(name, why));
        return fn != nullptr;
    }

private:
    void* symbol(const char* name, std::string& why);
    void* handle_ = nullptr;
};

// A table of one library's functions (KM_LIBRARY_STRUCT), opened on first
// use and kept: null, with the reason, when the library or one of the
// functions is missing. bind binds them all (KM_LIBRARY_BINDER).
template <class Table, bool (*bind)(SharedLibrary& library, Table& f, std::string& why)>
const Table* openTable(const char* soname, std::string& why) {
    static std::string failure;
    static const Table* opened = [soname]() -> const Table* {
        static SharedLibrary library;
        static Table table;
        if (library.open(soname, failure) && bind(library, table, failure)) return &table;
        return nullptr;
    }();
    if (!opened) why = failure;
    return opened;
}

}  // namespace platform::os

// For a table of functions listed once as X(name) X(name) ...:
// KM_LIBRARY_POINTER declares a member `name` pointing at the function of
// that name; KM_LIBRARY_BIND continues an && chain that binds each from the
// SharedLibrary `library` into the table `f`, with the reason in `why`.
#define KM_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define KM_LIBRARY_BIND(name) &&library.bind(f.name, #name, why)
// The struct Table of the functions LIST names (in a header, where several
// files use the table), and the bindTable for openTable that goes with it (in
// one source file).
#define KM_LIBRARY_STRUCT(Table, LIST) \
    struct Table {                     \
        LIST(KM_LIBRARY_POINTER)       \
    };
#define KM_LIBRARY_BINDER(Table, LIST)                                                     \
    bool bind##Table(::platform::os::SharedLibrary& library, Table& f, std::string& why) { \
        return true LIST(KM_LIBRARY_BIND);                                                 \
    }
