/*
 * Hands out the worker that adds one to its ticks on each update.
 */
#include "bench/baseline/plain_workers.h"

namespace mg::bench {

struct PlainWorkerA final : PlainWorker {
    void update() override { ++ticks; }
};

std::unique_ptr<PlainWorker> makePlainWorkerA() { return std::make_unique<PlainWorkerA>(); }

}  // namespace mg::bench
