#pragma once

#include <QLibrary>

// A table of a system library's functions, loaded on first use rather than linked: a list
// macro FUNCTIONS(X) names them, and the table holds a pointer of each real function's type.
#define KORVESSA_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define KORVESSA_LIBRARY_RESOLVE_ONE(name) \
    (table_.name = reinterpret_cast<decltype(&::name)>(file_.resolve(#name))) != nullptr&&
// Fills `table` from the loaded library `file`: true when every function is there.
#define KORVESSA_LIBRARY_RESOLVE_ALL(FUNCTIONS, file, table) \
    [](QLibrary& file_, auto& table_) { return FUNCTIONS(KORVESSA_LIBRARY_RESOLVE_ONE) true; }(file, table)
