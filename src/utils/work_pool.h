#pragma once

class QThreadPool;

// The pool our own background work runs on (reads, parses, builds, frees). Qt's painter and image
// conversions split large work over Qt's global pool and wait for every piece on the calling
// thread; with our long work holding the global pool's threads (one on a one-core terminal), a
// large fill on the UI thread would wait for that work to end. So our work keeps to a pool of its
// own, as many threads as the global one, and the global one stays free for Qt.
QThreadPool* workPool();
