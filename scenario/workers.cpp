#include "scenario/workers.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// A message from a worker: the job's index, then the length of its result and the result, or
// kStarted as the length when the worker has just taken the job.
struct Header {
    uint64_t index;
    uint64_t length;
};
constexpr uint64_t kStarted = UINT64_MAX;

bool write_all(int fd, const void* data, size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void work(int fd, std::atomic<uint64_t>& next, size_t count,
                       const std::function<std::string(size_t)>& job) {
    for (;;) {
        const uint64_t index = next.fetch_add(1);
        if (index >= count) break;
        Header started{index, kStarted};
        if (!write_all(fd, &started, sizeof started)) break;
        const std::string result = job(index);
        Header header{index, result.size()};
        if (!write_all(fd, &header, sizeof header) || !write_all(fd, result.data(), result.size()))
            break;
    }
    ::close(fd);
    // Without exit handlers or flushing the parent's stdio buffers a second time.
    ::_exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;          // bytes read and not yet taken apart
    std::set<uint64_t> running;  // jobs taken and not yet answered
};

}  // namespace

void run_in_workers(size_t count, int workers, const std::function<std::string(size_t)>& job,
                    const std::function<void(size_t, const std::string*)>& done) {
    if (workers <= 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) {
            const std::string result = job(i);
            done(i, &result);
        }
        return;
    }
    if (static_cast<size_t>(workers) > count) workers = static_cast<int>(count);

    void* shared = ::mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {  // no shared counter: run here, one after the other
        run_in_workers(count, 1, job, done);
        return;
    }
    static_assert(std::atomic<uint64_t>::is_always_lock_free);
    auto* next = new (shared) std::atomic<uint64_t>(0);

    std::fflush(nullptr);  // nothing buffered before the fork is written twice
    std::vector<Worker> pool;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : pool) ::close(other.fd);
            work(fds[1], *next, count, job);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        Worker worker;
        worker.pid = pid;
        worker.fd = fds[0];
        pool.push_back(std::move(worker));
    }

    std::map<size_t, std::string> results;  // answered, not yet reported
    std::set<size_t> lost;                  // taken by a worker that ended without answering
    size_t reported = 0;
    auto report_ready = [&] {
        for (;;) {
            if (const auto it = results.find(reported); it != results.end()) {
                done(reported, &it->second);
                results.erase(it);
            } else if (lost.erase(reported)) {
                done(reported, nullptr);
            } else {
                return;
            }
            ++reported;
        }
    };

    size_t open = pool.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& worker : pool)
            if (worker.fd >= 0) {
                fds.push_back({worker.fd, POLLIN, 0});
                owners.push_back(&worker);
            }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            Worker& worker = *owners[i];
            char chunk[65536];
            const ssize_t n = ::read(worker.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                worker.buffer.append(chunk, static_cast<size_t>(n));
                for (;;) {
                    Header header;
                    if (worker.buffer.size() < sizeof header) break;
                    std::memcpy(&header, worker.buffer.data(), sizeof header);
                    if (header.length == kStarted) {
                        worker.running.insert(header.index);
                        worker.buffer.erase(0, sizeof header);
                        continue;
                    }
                    if (worker.buffer.size() < sizeof header + header.length) break;
                    results[header.index] = worker.buffer.substr(sizeof header, header.length);
                    worker.running.erase(header.index);
                    worker.buffer.erase(0, sizeof header + header.length);
                }
                report_ready();
                continue;
            }
            // The worker has ended: what it had taken and not answered is lost.
            ::close(worker.fd);
            worker.fd = -1;
            --open;
            lost.insert(worker.running.begin(), worker.running.end());
            worker.running.clear();
            report_ready();
        }
    }
    for (Worker& worker : pool) {
        if (worker.fd >= 0) ::close(worker.fd);
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Jobs no worker took (every worker failed to start or died early) run here.
    for (size_t i = next->load(); i < count; ++i) {
        if (i < reported) continue;
        const std::string result = job(i);
        results[i] = result;
    }
    report_ready();
    ::munmap(shared, sizeof(std::atomic<uint64_t>));
}
