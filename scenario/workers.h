// Runs a suite's scripts in worker processes: the instrument's state is one global, so scripts
// run side by side only in processes of their own. The parent hands them out one at a time,
// gets each result back through a pipe, and reports the results in the scripts' order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Runs job(i) for every i below `count` in `workers` forked processes (in this process when
// `workers` is 1); job's result, a string, comes back to the parent. `done(i, result)` is called
// in the parent for i = 0, 1, ... in order, as soon as job i and all before it are done; `result`
// is nullptr when the worker running job i ended before giving its result (it crashed).
void run_in_workers(size_t count, int workers, const std::function<std::string(size_t)>& job,
                    const std::function<void(size_t, const std::string*)>& done);
