/*
 * Replaces files whole, reads them within a size limit and picks names beside them, using POSIX
 * calls. A replacement is written to a temporary file in the target's own folder, synced, renamed
 * over the target, and then the folder is synced; that order is what keeps the old contents intact
 * until the new ones are complete. Reading measures the open file first and counts again while it
 * reads. The one piece of state kept between calls is the counter behind the temporary names.
 */
#include "platform/framework/FileUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace Zandrel {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to run before another call can overwrite it; callers take the text before
// they close or unlink.
std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// Appends with += and not /=, so "save.dat" and ".bak" give the sibling "save.dat.bak" and not a
// child path.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// A bare name such as "a.txt" has an empty parent path, which could be neither created nor opened,
// so it becomes ".".
fs::path DirectoryOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// write may take only part of the text, so the loop drops what was taken and offers the rest: if 4
// of 10 bytes went out, the next call gets the last 6. Empty text succeeds without a call.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        // A signal that came before a byte was written is not a failure; the same bytes are
        // offered again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteAndSync(const fs::path& path, std::string_view text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    // The data has to be on disk before the caller renames the file, or a crash could leave the
    // final name on incomplete contents.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) {
        error = ErrnoText();
    }
    // close can still report a write error. It is taken as the reason only when nothing failed
    // earlier, so the first error is the one kept.
    if (::close(fd) != 0 && ok) {
        error = ErrnoText();
        ok = false;
    }
    return ok;
}

// Best effort: makes the rename itself survive a power loss where the file system allows.
void SyncDirectory(const fs::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name of its own for every write, so writers in other processes sharing the folder never
// truncate, rename or delete this one's half-written file.
fs::path TemporaryName(const fs::path& file) {
    // One counter serves all files: if process 812 draws its third name for "a.txt", that is
    // "a.txt.tmp-812-2". It is atomic so that threads writing at the same time get different
    // numbers.
    static std::atomic<unsigned> writes{0};
    return WithSuffix(file, ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(writes++));
}

std::string TooLarge(size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

// Looks at the open descriptor and not at the path, so the file measured is the one read
// afterwards, even if the name is replaced in between.
bool IsSmallRegularFile(int fd, size_t maxBytes, std::string& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        error = TooLarge(maxBytes);
        return false;
    }
    return true;
}

// Reads to the end; a file that grew past maxBytes since it was measured is refused too.
bool ReadUpTo(int fd, size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    char buffer[4096];
    while (true) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = ErrnoText();
            return false;
        }
        if (count == 0) {
            return true;
        }
        // Tested before appending, so out does not grow past the limit. With maxBytes 5000, a
        // first chunk of 4096 fits and a second of 1000 is refused, since 5096 is over; exactly
        // 5000 would pass.
        if (out.size() + static_cast<size_t>(count) > maxBytes) {
            error = TooLarge(maxBytes);
            return false;
        }
        out.append(buffer, static_cast<size_t>(count));
    }
}

}  // namespace

bool ReplaceFile(const fs::path& file, std::string_view text, std::string& error) {
    fs::path directory = DirectoryOf(file);
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The temporary file sits beside the target because rename works only within one file system,
    // where it swaps the name in a single step.
    fs::path temporary = TemporaryName(file);
    if (!WriteAndSync(temporary, text, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = ErrnoText();
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(directory);
    return true;
}

bool CanReplaceFile(const fs::path& file, std::string& error) {
    fs::path directory = DirectoryOf(file);
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        error = "cannot make the folder " + directory.string() + ": " + ec.message();
        return false;
    }
    // Opens a temporary name and not the target, because O_TRUNC would empty the real file.
    fs::path probe = TemporaryName(file);
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create a file in " + directory.string() + ": " + ErrnoText();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Opened without blocking so a FIFO in the file's place cannot hang the caller; only a regular
// file is read, and never more than maxBytes, so a link to a device cannot exhaust the memory.
bool ReadWholeFile(const fs::path& file, std::string& out, std::string& error, size_t maxBytes) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    bool ok = IsSmallRegularFile(fd, maxBytes, error) && ReadUpTo(fd, maxBytes, out, error);
    ::close(fd);
    return ok;
}

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

fs::path FreeSiblingName(const fs::path& file, std::string_view suffix) {
    fs::path base = WithSuffix(file, suffix);
    fs::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken. With "a.bak"
    // and "a.bak-1" present the result is "a.bak-2", as each number is added to base and not to
    // the last candidate. Nothing is created, so the name is free only as of this check.
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

}  // namespace Zandrel
