/*
 * Chooses the worker by kind: 0 calls the factory declared below, any other value gives one adding
 * two.
 */
#include "bench/baseline/plain_workers.h"

namespace mg::bench {

std::unique_ptr<PlainWorker> makePlainWorkerA();

struct PlainWorkerB final : PlainWorker {
    void update() override { ticks += 2; }
};

std::unique_ptr<PlainWorker> makePlainWorker(int kind) {
    if (kind == 0) return makePlainWorkerA();
    return std::make_unique<PlainWorkerB>();
}

}  // namespace mg::bench
