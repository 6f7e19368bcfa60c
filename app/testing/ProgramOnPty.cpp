/*
 * Runs a child program with a pseudo-terminal as its standard input, output and error. Tests type
 * into the master side, and the most recent output is kept for searching. A background thread
 * reads the master from construction until the child is gone and appends what it reads under a
 * lock. Wrote searches that buffer and then clears it. The destructor stops the child before it
 * joins the thread.
 */
#include "app/testing/ProgramOnPty.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Older output is dropped, so the buffer never grows past 64 KB.
constexpr std::size_t kKeptOutput = 64 * 1024;

} // namespace

ProgramOnPty::ProgramOnPty(std::vector<std::string> arguments, std::vector<std::string> environment,
                           int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int slave = -1;
    if (openpty(&mMaster, &slave, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("no pseudo-terminal");
    fcntl(mMaster, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    ChildProcess::Options options;
    options.environment = std::move(environment);
    options.input = options.output = options.errors = slave;
    options.newSession = true;
    try {
        // If the child cannot start, both ends are closed before rethrowing, because no destructor
        // runs for an object that was never fully built.
        mProcess = std::make_unique<ChildProcess>(std::move(arguments), options);
    } catch (...) {
        close(slave);
        close(mMaster);
        throw;
    }
    // The parent closes its copy of the slave; once the child exits, nothing holds the terminal
    // open, and reads on the master fail.
    close(slave);
    // Started last, once mMaster and mProcess are set, because Drain reads mMaster.
    mDrainer = std::thread([this] { Drain(); });
}

ProgramOnPty::~ProgramOnPty() {
    mProcess->Stop();
    // With the program gone nobody holds the terminal: the drainer reads its end and stops.
    mDrainer.join();
    // Closed only after the join, so the drainer never reads a closed descriptor.
    close(mMaster);
}

void ProgramOnPty::Type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(mMaster, bytes.data(), bytes.size());
        // A short write leaves the rest for the next pass. An error or a zero-byte write gives up
        // and drops the bytes not yet sent.
        if (written <= 0) return;
        bytes.remove_prefix(std::size_t(written));
    }
}

bool ProgramOnPty::Wrote(std::string_view text) {
    const std::lock_guard<std::mutex> hold(mLock);
    const bool found = mOutput.find(text) != std::string::npos;
    // Cleared whether or not the text was found, so each call sees only output that arrived after
    // the previous call.
    mOutput.clear();
    return found;
}

void ProgramOnPty::Drain() {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(mMaster, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return; // EIO once the program has closed the terminal
        const std::lock_guard<std::mutex> hold(mLock);
        mOutput.append(buffer, std::size_t(count));
        // Trims from the front: at 70000 bytes, the first 4464 are erased and the last 65536 are
        // kept.
        if (mOutput.size() > kKeptOutput) mOutput.erase(0, mOutput.size() - kKeptOutput);
    }
}
