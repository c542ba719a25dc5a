#pragma once

namespace kv {

// How the last readText on this thread went (lastTextReadByDom, lastTextReadInPieces in
// models/record_impl.h), to carry a read done on a worker over to the thread that asked for it.
struct ReadWay {
    bool byDom = false;
    bool inPieces = false;
};
ReadWay lastReadWay();
void takeOverReadWay(ReadWay way);

}  // namespace kv
