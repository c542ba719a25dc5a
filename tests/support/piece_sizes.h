#pragma once

// Reads every text in pieces while it lives, as only large texts are otherwise, so small
// fixtures take that road too.

#include "models/record_impl.h"

namespace testutil {

class ReadInPieces {
public:
    ReadInPieces() { kv::pieceSizes() = {0, 0}; }
    ~ReadInPieces() { kv::pieceSizes() = m_saved; }
    ReadInPieces(const ReadInPieces&) = delete;
    ReadInPieces& operator=(const ReadInPieces&) = delete;

private:
    kv::PieceSizes m_saved = kv::pieceSizes();
};

// The same, with each list of objects cut read on `threads` threads however short it is (1: on
// this thread alone, however long).
class ReadOnThreads : public ReadInPieces {
public:
    explicit ReadOnThreads(int threads = 4)
    {
        kv::pieceSizes().chunk = 0;
        kv::pieceSizes().threads = threads;
    }
};

}  // namespace testutil
