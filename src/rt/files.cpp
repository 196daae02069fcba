#include "rt/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include "rt/error.h"
#include "rt/strings.h"

namespace rt {

namespace {

struct Channel {
    FILE* f = nullptr;
    OpenMode mode = OpenMode::Input;
    std::string path;
    // The file the channel's errors name: its path, or the file a scratch stands for.
    std::string name;
    bool written = false;
    // An input channel reads ahead in blocks: bytes [next, end) are not yet
    // taken; lf is where the block's next LF stands (end without one), so that
    // a file without LFs is not searched again for every line.
    std::unique_ptr<char[]> ahead;
    size_t next = 0, end = 0, lf = 0;
    // A record appended by a whole write: the file the scratch (path) takes
    // the place of once closed.
    std::string putOver;
};

// No room for what was written: the disk, the user's quota or the file-size limit.
bool fullError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// The test seam that makes writes fail as on a full disk.
struct WriteFault {
    int64_t left = -1;  // bytes still written before every write fails; -1 never
    bool onClose = false;
    int64_t written = 0;  // bytes written so far
};

WriteFault& writeFault() {
    static WriteFault w;
    return w;
}

// How many of n bytes the seam lets through (all of them when it is off).
size_t allowedBytes(size_t n) {
    WriteFault& w = writeFault();
    const size_t ok = w.left < 0 ? n : std::min(n, static_cast<size_t>(w.left));
    if (w.left >= 0) w.left -= static_cast<int64_t>(ok);
    w.written += static_cast<int64_t>(ok);
    return ok;
}

// Writes bytes to a stream as far as the seam allows; false when not all went.
bool writeBytes(FILE* f, const char* data, size_t n) {
    const size_t ok = allowedBytes(n);
    if (ok < n) {
        std::fwrite(data, 1, ok, f);
        errno = ENOSPC;
        return false;
    }
    return std::fwrite(data, 1, n, f) == n;
}

// Closes a channel's stream; 0 or the run-time number of a failed close of a written file.
int closeStream(Channel& c) {
    const int rc = std::fclose(c.f);
    const int err = errno;
    c.f = nullptr;
    if (c.mode == OpenMode::Input) return 0;
    if (rc != 0) return fullError(err) ? 61 : 57;
    if (c.written && writeFault().onClose) return 61;
    return 0;
}

void putScratch(const std::string& scratch, const std::string& final, const std::string& name, bool durable);

// Closes a channel: a record written by a scratch then takes its file's place
// when put, or is dropped; 0 or the run-time number of the failure.
int finishStream(Channel& c, bool put) {
    int err = closeStream(c);
    if (c.putOver.empty()) return err;
    if (err == 0 && put) {
        try {
            putScratch(c.path, c.putOver, c.name, true);
            return 0;
        } catch (const RtError& e) {
            err = e.number;
        }
    }
    ::unlink(c.path.c_str());
    return err;
}

constexpr size_t kReadAhead = 65536;

size_t lfFrom(const Channel& c, size_t at) {
    const void* lf = std::memchr(c.ahead.get() + at, '\n', c.end - at);
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - c.ahead.get()) : c.end;
}

// Reads the next block of an input channel when the last is used up; false
// when nothing is left (at the end of the file or on a read error).
bool readAhead(Channel& c) {
    if (c.next < c.end) return true;
    if (!c.ahead) c.ahead = std::make_unique<char[]>(kReadAhead);
    c.next = c.lf = 0;
    c.end = std::fread(c.ahead.get(), 1, kReadAhead, c.f);
    if (c.end > 0) c.lf = lfFrom(c, 0);
    return c.end > 0;
}

std::map<int, Channel>& channels() {
    static std::map<int, Channel> c;
    return c;
}

Channel& get(int ch) {
    auto it = channels().find(ch);
    if (it == channels().end()) Raise(52);
    return it->second;
}

bool isDir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder standing at the name itself (a link is no folder here).
bool isDirHere(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string parentOf(const std::string& p) {
    auto s = p.find_last_of('/');
    if (s == std::string::npos) return ".";
    if (s == 0) return "/";
    return p.substr(0, s);
}

std::string leafOf(const std::string& p) {
    auto s = p.find_last_of('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

// The folders the program alone writes in, as ResolvePath names them without
// the "/" at the end.
std::vector<std::string>& ownFolders() {
    static std::vector<std::string> f;
    return f;
}

// A file of the program's own work folders: nothing standing at its name is
// anybody's arrangement, so it is never written through.
bool ownFile(const std::string& resolved) {
    const std::string folder = parentOf(resolved);
    return std::find(ownFolders().begin(), ownFolders().end(), folder) != ownFolders().end();
}

void clearNonBlock(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// A path that is not there: 76 when its folder is missing too, else 53.
[[noreturn]] void raiseMissing(const std::string& path, const std::string& name = "") {
    Raise(isDir(parentOf(path)) ? 53 : 76, name.empty() ? path : name);
}

// Error for a failed open or create.
[[noreturn]] void raiseOpen(int err, const std::string& path, const std::string& name = "") {
    if (err == ENOENT) raiseMissing(path, name);
    RaiseErrno(err, name.empty() ? path : name);
}

// Opens a file that must be a regular one: a named pipe or a device would
// stop the program waiting on it (or answer with what no file holds), so it
// is refused with 75 naming the file, before and after the open.
int openRegular(const std::string& path, int flags, const std::string& name = "") {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Raise(75, name.empty() ? path : name);
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ENXIO) Raise(75, name.empty() ? path : name);  // a pipe nobody reads
        raiseOpen(errno, path, name);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Raise(75, name.empty() ? path : name);
    }
    clearNonBlock(fd);
    return fd;
}

// A work file another user's run left (in a folder a group shares) that this
// user may not write: replaced.
bool othersWorkFile(const std::string& path, const struct stat& st) {
    return st.st_uid != ::geteuid() && ::access(path.c_str(), W_OK) != 0;
}

// Opens a work file of the program for writing: whatever stands at its name
// and is not a regular file of its own (a link, a second name of another
// file, a pipe, another user's file) is removed and the file made afresh in
// the folder.
int openOwn(const std::string& path, int flags, const std::string& name) {
    for (int tries = 0; tries < 100; ++tries) {
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_nlink > 1 || othersWorkFile(path, st))) {
            if (S_ISDIR(st.st_mode)) Raise(75, name);
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseOpen(errno, path, name);
        }
        const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == ELOOP || errno == ENXIO) continue;  // planted meanwhile
            raiseOpen(errno, path, name);
        }
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1 && !othersWorkFile(path, st)) {
            clearNonBlock(fd);
            return fd;
        }
        ::close(fd);
    }
    Raise(75, name);
}

// What the file system holds on a path; raises 53 when there is nothing.
struct stat statOf(const std::string& path) {
    struct stat st;
    if (::stat(ResolvePath(path).c_str(), &st) != 0) Raise(53);
    return st;
}

// The file a path names once links in its last part are followed: a whole
// write replaces the file a link points to and keeps the link.
std::string finalPath(const std::string& path) {
    std::string p = path;
    if (ownFile(p)) return p;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string to(4096, '\0');
        const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
        if (n <= 0) return p;
        to.resize(static_cast<size_t>(n));
        p = to[0] == '/' ? to : parentOf(p) + "/" + to;
    }
    return p;
}

// A file made read-only (or that this user may not write) is not replaced,
// as opening it for output refused it: a rename needs only the folder writable.
void refuseReadOnly(const std::string& path, const std::string& name) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (ownFile(path) && othersWorkFile(path, st)) return;
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) Raise(75, name);
}

// A new scratch file beside the file `final` for one write, created afresh
// (never one that is there, never through a link): planted files and a
// second writer of the same file cannot meet it. The name keeps the program's
// scratch mark and the writer's process, so that leftovers can be told apart.
int createScratch(const std::string& final, const std::string& name, std::string& scratch) {
    static unsigned counter = 0;
    // The mark, the process and the count make a scratch name unique, so that
    // for a long name as much of the file's own name is cut as keeps the
    // scratch name within what the folder takes (never into a character).
    const std::string folder = parentOf(final);
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t nameMax = max > 0 ? static_cast<size_t>(max) : 255;
    const std::string leaf = leafOf(final);
    for (int tries = 0; tries < 100; ++tries) {
        const std::string tail = ".$$$." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        std::string stem = leaf;
        if (stem.size() + tail.size() > nameMax && nameMax > tail.size()) {
            size_t keep = nameMax - tail.size();
            while (keep > 1 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
            stem.resize(keep);
        }
        scratch = final.substr(0, final.size() - leaf.size()) + stem + tail;
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST && errno != ELOOP) raiseOpen(errno, scratch, name);
    }
    Raise(75, name);
}

// The scratch for one whole write of `target`, opened for writing; `final` is
// the file it will replace (a link's own file). Refuses a folder or a file the
// user made read-only before anything is made.
FILE* openScratchFor(const std::string& target, std::string& final, std::string& scratch) {
    if (target.empty()) Raise(75);
    final = finalPath(ResolvePath(target));
    if (isDirHere(final)) Raise(75, target);
    refuseReadOnly(final, target);
    const int fd = createScratch(final, target, scratch);
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(scratch.c_str());
        Raise(57, target);
    }
    return f;
}

// A failed write: a full disk (or a file that may grow no more) is 61, anything else 57.
[[noreturn]] void raiseWrite(int err, const std::string& file) { Raise(fullError(err) ? 61 : 57, file); }

bool hasWild(const std::string& s) { return s.find_first_of("?*") != std::string::npos; }

// Names of the files (or of the folders) in a folder matching a pattern, sorted.
std::vector<std::string> listEntries(const std::string& folder, bool folders, const std::string& pattern) {
    std::vector<std::string> out;
    std::string base = ResolvePath(folder.empty() ? "." : folder);
    DIR* d = ::opendir(base.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string full = base + "/" + n;
        // Names come back as the program's text, as typed names are. A name
        // that text cannot show, or whose text would open another file (a
        // name not in UTF-8, or one whose text reads as other UTF-8), is left
        // out: a name listed always opens the file it shows.
        if (!ShownAsCp1252(n)) continue;
        n = Utf8ToCp1252(n);
        if ((folders ? isDir(full) : isFile(full)) && WildMatch(pattern, n)) out.push_back(n);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// A file made in a folder a group shares (group-writable, or set-group-id)
// belongs to the group as the folder does: its group, and group read and
// write whatever the umask, so that the next member's run can add to it.
void shareAsFolder(int fd, const std::string& folder, const struct stat& made) {
    struct stat dir;
    if (::stat(folder.c_str(), &dir) != 0 || (dir.st_mode & (S_IWGRP | S_ISGID)) == 0) return;
    if (made.st_gid != dir.st_gid) (void)!::fchown(fd, static_cast<uid_t>(-1), dir.st_gid);
    ::fchmod(fd, (made.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

// Opens a record the user keeps (the timer log) for appending, and for
// nothing else: whatever stands at its name and is not a regular file (a
// link, a pipe) is refused naming it, never followed or removed; a file this
// user may not write is refused as it stands. One with a second name keeps
// its lines and takes the new ones by a whole write (its lines, then the new
// ones, put in its place when closed), never through the other name, which
// may be any file of the user's.
void openRecord(const std::string& p, const std::string& name, int channel) {
    struct stat st;
    if (::lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Raise(75, name);
    const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(p.c_str(), flags | O_CREAT | O_EXCL, 0666);
    const bool created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(p.c_str(), flags);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENXIO) Raise(75, name);  // planted meanwhile
        raiseOpen(errno, p, name);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Raise(75, name);
    }
    clearNonBlock(fd);
    if (created) shareAsFolder(fd, parentOf(p), st);
    if (st.st_nlink <= 1) {
        FILE* f = ::fdopen(fd, "ab");
        if (!f) {
            ::close(fd);
            Raise(57, name);
        }
        channels()[channel] = Channel{f, OpenMode::Append, p, name, true, nullptr, 0, 0, 0, {}};
        return;
    }
    ::close(fd);
    const std::string lines = ReadAll(p);
    std::string final, scratch;
    FILE* f = openScratchFor(p, final, scratch);
    if (!writeBytes(f, lines.data(), lines.size())) {
        const int err = errno;
        std::fclose(f);
        ::unlink(scratch.c_str());
        raiseWrite(err, name);
    }
    channels()[channel] = Channel{f, OpenMode::Append, scratch, name, true, nullptr, 0, 0, 0, final};
}

}  // namespace

void SetOwnFolders(const std::vector<std::string>& folders) {
    ownFolders().clear();
    for (const std::string& f : folders) {
        std::string p = ResolvePath(f);
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        if (!p.empty()) ownFolders().push_back(p);
    }
}

std::string ResolvePath(const std::string& text) {
    if (text.empty()) return text;
    // The file system names files in UTF-8.
    const std::string path = Cp1252ToUtf8(text);
    // Most paths name what is there as typed, and then every level on the way
    // is there too: one look settles them, and a new file in a folder that is
    // there needs only its own name looked for. (A doubled "/" is tidied by
    // the walk below.)
    const bool tidy = path.find("//") == std::string::npos;
    if (tidy && ::access(path.c_str(), F_OK) == 0) return path;
    std::string out;
    size_t i = 0;
    if (path[0] == '/') {
        out = "/";
        i = 1;
    }
    if (const size_t leaf = path.size() > 1 ? path.rfind('/', path.size() - 2) : std::string::npos;
        tidy && leaf != std::string::npos && leaf > 0 && ::access(path.substr(0, leaf).c_str(), F_OK) == 0) {
        out = path.substr(0, leaf + 1);
        i = leaf + 1;
    }
    bool missing = false;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string comp = path.substr(i, j - i);
        bool trailing = j < path.size();
        if (!comp.empty()) {
            std::string base = out.empty() ? "." : out;
            std::string cand = out + comp;
            if (!missing && ::access(cand.c_str(), F_OK) != 0 && comp != "." && comp != "..") {
                // Look for the same name in another letter case.
                bool found = false;
                if (DIR* d = ::opendir(base.c_str())) {
                    while (dirent* e = ::readdir(d)) {
                        if (EqualsNoCase(e->d_name, comp)) {
                            cand = out + e->d_name;
                            found = true;
                            break;
                        }
                    }
                    ::closedir(d);
                }
                if (!found) missing = true;
            }
            out = cand;
            if (trailing) out += "/";
        } else if (trailing && !out.empty() && out.back() != '/') {
            out += "/";
        }
        i = j + 1;
    }
    return out;
}

void Open(const std::string& path, OpenMode mode, int channel, const std::string& standsFor) {
    if (channel < 1 || channel > 511) Raise(52);
    if (channels().count(channel)) Raise(55);
    if (path.empty()) Raise(75);
    std::string p = ResolvePath(path);
    const std::string name = standsFor.empty() ? p : standsFor;
    if (isDir(p)) Raise(75, name);
    const char* m = "rb";
    int flags = O_RDONLY;
    switch (mode) {
        case OpenMode::Input: break;
        case OpenMode::Output:
            m = "wb";
            flags = O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case OpenMode::Append:
            m = "ab";
            flags = O_WRONLY | O_CREAT | O_APPEND;
            break;
        case OpenMode::Binary:
            m = "r+b";
            flags = O_RDWR | O_CREAT;
            break;
    }
    if (mode == OpenMode::Append && !ownFile(p)) return openRecord(p, name, channel);
    const int fd = mode != OpenMode::Input && ownFile(p) ? openOwn(p, flags, name) : openRegular(p, flags, name);
    FILE* f = ::fdopen(fd, m);
    if (!f) {
        ::close(fd);
        Raise(57, name);
    }
    channels()[channel] = Channel{f, mode, p, name, mode == OpenMode::Output || mode == OpenMode::Append, nullptr, 0, 0, 0, {}};
}

bool IsOpen(int channel) { return channels().count(channel) != 0; }

void LineInput(int channel, std::string& line) {
    Channel& c = get(channel);
    if (c.mode != OpenMode::Input) Raise(54);
    line.clear();
    if (!readAhead(c)) Raise(std::ferror(c.f) ? 57 : 62, c.name);
    // The line runs to the first CR or LF, through as many blocks as it takes.
    while (readAhead(c)) {
        if (c.lf < c.next) c.lf = lfFrom(c, c.next);
        const char* from = c.ahead.get() + c.next;
        const char* to = c.ahead.get() + c.end;
        const char* lf = c.ahead.get() + c.lf;
        const char* stop = static_cast<const char*>(std::memchr(from, '\r', static_cast<size_t>(lf - from)));
        if (!stop && lf < to) stop = lf;
        if (!stop) {
            line.append(from, to);
            c.next = c.end;
            continue;
        }
        line.append(from, stop);
        c.next += static_cast<size_t>(stop - from) + 1;
        // CR LF is one line end.
        if (*stop == '\r' && readAhead(c) && c.ahead[c.next] == '\n') ++c.next;
        break;
    }
    if (std::ferror(c.f)) Raise(57, c.name);
}

std::string LineInput(int channel) {
    std::string s;
    LineInput(channel, s);
    return s;
}

std::string InputChars(int channel, int count) {
    Channel& c = get(channel);
    if (c.mode != OpenMode::Input) Raise(54);
    if (count < 0) Raise(5);
    std::string s;
    s.reserve(static_cast<size_t>(count));
    while (s.size() < static_cast<size_t>(count) && readAhead(c)) {
        const size_t n = std::min(c.end - c.next, static_cast<size_t>(count) - s.size());
        s.append(c.ahead.get() + c.next, n);
        c.next += n;
    }
    if (std::ferror(c.f)) Raise(57, c.name);
    if (s.size() < static_cast<size_t>(count)) Raise(62, c.name);
    return s;
}

void Print(int channel, const std::string& text, bool newline) {
    Channel& c = get(channel);
    if (c.mode == OpenMode::Input) Raise(54);
    c.written = true;
    bool ok = writeBytes(c.f, text.data(), text.size());
    if (ok && newline) ok = writeBytes(c.f, "\r\n", 2);
    if (!ok || std::ferror(c.f)) raiseWrite(errno, c.name);
}

bool Eof(int channel) {
    Channel& c = get(channel);
    if (c.mode == OpenMode::Input) return !readAhead(c);
    int ch = std::fgetc(c.f);
    if (ch == EOF) return true;
    std::ungetc(ch, c.f);
    return false;
}

int64_t Lof(int channel) {
    Channel& c = get(channel);
    std::fflush(c.f);
    struct stat st;
    if (::fstat(::fileno(c.f), &st) != 0) Raise(57);
    return static_cast<int64_t>(st.st_size);
}

std::string Get(int channel, int64_t position, int64_t count) {
    Channel& c = get(channel);
    if (c.mode != OpenMode::Binary) Raise(54);
    if (position < 1 || count < 0) Raise(63);
    if (std::fseek(c.f, static_cast<long>(position - 1), SEEK_SET) != 0) Raise(57);
    std::string s(static_cast<size_t>(count), '\0');
    size_t n = std::fread(s.data(), 1, s.size(), c.f);
    s.resize(n);
    return s;
}

void Put(int channel, int64_t position, const std::string& bytes) {
    Channel& c = get(channel);
    if (c.mode != OpenMode::Binary) Raise(54);
    if (position < 1) Raise(63);
    if (std::fseek(c.f, static_cast<long>(position - 1), SEEK_SET) != 0) Raise(57, c.name);
    c.written = true;
    if (!writeBytes(c.f, bytes.data(), bytes.size())) raiseWrite(errno, c.name);
}

void Close(int channel) {
    auto it = channels().find(channel);
    if (it == channels().end()) return;
    const std::string name = it->second.name;
    const int err = finishStream(it->second, true);
    channels().erase(it);
    if (err) Raise(err, name);
}

void CloseAll() {
    // Every channel is closed; the first that failed is reported after.
    int first = 0;
    std::string name;
    for (auto& [n, c] : channels()) {
        const int err = finishStream(c, true);
        if (err && !first) {
            first = err;
            name = c.name;
        }
    }
    channels().clear();
    if (first) Raise(first, name);
}

void CloseAllUnchecked() {
    for (auto& [n, c] : channels()) finishStream(c, false);
    channels().clear();
}

void FailWritesForTest(int64_t afterBytes, bool onClose) {
    writeFault().left = afterBytes < 0 ? -1 : afterBytes;
    writeFault().onClose = onClose;
}

int64_t BytesWrittenForTest() { return writeFault().written; }

int FreeFile() {
    for (int i = 1; i < 256; ++i)
        if (!channels().count(i)) return i;
    Raise(67);
}

bool Exist(const std::string& pattern) {
    std::string leaf = leafOf(pattern);
    if (hasWild(leaf)) return !ListFiles(parentOf(pattern), leaf).empty();
    return isFile(ResolvePath(pattern));
}

bool DirExists(const std::string& path) { return isDir(ResolvePath(path)); }

int KillFile(const std::string& path) {
    std::string p = ResolvePath(path);
    if (!isFile(p)) return 53;
    if (::unlink(p.c_str()) != 0) return ErrnoToRtError(errno);
    return 0;
}

void Kill(const std::string& pattern) {
    std::string leaf = leafOf(pattern);
    if (!hasWild(leaf)) {
        int e = KillFile(pattern);
        if (e) Raise(e);
        return;
    }
    std::string dir = parentOf(pattern);
    auto names = ListFiles(dir, leaf);
    if (names.empty()) Raise(53);
    std::string base = ResolvePath(dir);
    for (auto& n : names) {
        if (::unlink((base + "/" + Cp1252ToUtf8(n)).c_str()) != 0) RaiseErrno(errno);
    }
}

namespace {

// Puts a finished scratch in the place of the file `final` (the target named
// `name`): with the old file's permission bits, its data on the disk first
// when `durable`, in one step.
void putScratch(const std::string& scratch, const std::string& final, const std::string& name, bool durable) {
    if (isDirHere(final)) Raise(75, name);
    refuseReadOnly(final, name);
    const int fd = ::open(scratch.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) RaiseErrno(errno, name);
    struct stat old, made;
    if (::lstat(final.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // The file stays its owner's and its group's, as far as the system
        // lets this user give it: in a folder a group shares, the next
        // member's run must find it as writable as before. (A change of
        // owner clears the set-id bits, which the mode then gives back.)
        if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    }
    const int rc = durable ? ::fsync(fd) : 0;
    const int err = errno;
    ::close(fd);
    if (rc != 0) RaiseErrno(err, name);
    if (std::rename(scratch.c_str(), final.c_str()) != 0) RaiseErrno(errno, name);
}

// Closes a scratch stream written with the seam's faults; 0 or the errno of a failure.
int closeScratch(FILE* out, bool ok, int err) {
    if (std::fclose(out) != 0 && ok) return errno ? errno : EIO;
    if (!ok) return err ? err : EIO;
    if (writeFault().onClose) return ENOSPC;
    return 0;
}

}  // namespace

void FileCopy(const std::string& from, const std::string& to, bool durable) {
    std::string src = ResolvePath(from);
    if (!isFile(src)) raiseMissing(src);
    const std::string dst = ResolvePath(to);
    const std::string final = finalPath(dst);
    if (src == dst || src == final || isDirHere(final)) Raise(75, dst);
    refuseReadOnly(final, dst);
    const int inFd = openRegular(src, O_RDONLY);
    FILE* in = ::fdopen(inFd, "rb");
    if (!in) {
        ::close(inFd);
        Raise(57, src);
    }
    // The copy goes to a scratch file beside the target and replaces it whole,
    // so a copy that fails half-way never leaves the target cut short.
    std::string tmp;
    FILE* out = nullptr;
    try {
        const int fd = createScratch(final, dst, tmp);
        out = ::fdopen(fd, "wb");
        if (!out) {
            ::close(fd);
            ::unlink(tmp.c_str());
            Raise(57, dst);
        }
    } catch (...) {
        std::fclose(in);
        throw;
    }
    char buf[65536];
    size_t n;
    bool ok = true;
    int err = 0;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        if (!writeBytes(out, buf, n)) {
            ok = false;
            err = errno;
            break;
        }
    }
    if (std::ferror(in)) {
        ok = false;
        err = EIO;
    }
    std::fclose(in);
    err = closeScratch(out, ok, err);
    ok = err == 0;
    // A copy keeps its source's date, as the desktop's copy does: the start-up
    // compares the dates of dropped files with those of their working copies.
    struct stat srcStat;
    if (ok && ::stat(src.c_str(), &srcStat) == 0) {
        const struct timespec times[2] = {{0, UTIME_NOW}, srcStat.st_mtim};
        ::utimensat(AT_FDCWD, tmp.c_str(), times, 0);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        RaiseErrno(err, dst);
    }
    try {
        putScratch(tmp, final, dst, durable);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
}

std::string OpenScratch(const std::string& target, int channel) {
    if (channel < 1 || channel > 511) Raise(52);
    if (channels().count(channel)) Raise(55);
    std::string final, scratch;
    FILE* f = openScratchFor(target, final, scratch);
    channels()[channel] = Channel{f, OpenMode::Output, scratch, target, true, nullptr, 0, 0, 0, {}};
    return scratch;
}

void PutScratch(const std::string& scratch, const std::string& target) {
    putScratch(scratch, finalPath(ResolvePath(target)), target, true);
}

void DropScratch(const std::string& scratch) {
    struct stat st;
    if (!scratch.empty() && ::lstat(scratch.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(scratch.c_str());
}

void WriteWhole(const std::string& target, const std::string& bytes) {
    std::string final, scratch;
    FILE* out = openScratchFor(target, final, scratch);
    const bool ok = writeBytes(out, bytes.data(), bytes.size());
    const int err = closeScratch(out, ok, ok ? 0 : errno);
    try {
        if (err) raiseWrite(err, target);
        putScratch(scratch, final, target, true);
    } catch (...) {
        ::unlink(scratch.c_str());
        throw;
    }
}

void MkDir(const std::string& path) {
    std::string p = ResolvePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (::mkdir(p.c_str(), 0777) != 0) {
        int e = errno;
        if (e == ENOENT) Raise(76);
        RaiseErrno(e, "", true);
    }
    // A folder made in a folder a group shares (group-writable) is shared the
    // same way, whatever this user's umask: its group, and group write, so
    // that the next member's run can make and replace its files there.
    struct stat parent, made;
    if (::stat(parentOf(p).c_str(), &parent) != 0 || (parent.st_mode & S_IWGRP) == 0) return;
    if (::stat(p.c_str(), &made) != 0) return;
    if (made.st_gid != parent.st_gid) (void)!::chown(p.c_str(), static_cast<uid_t>(-1), parent.st_gid);
    ::chmod(p.c_str(), (made.st_mode & 07777) | S_IRWXG | (parent.st_mode & S_ISGID));
}

void RmDir(const std::string& path) {
    std::string p = ResolvePath(path);
    if (::rmdir(p.c_str()) != 0) RaiseErrno(errno, "", true);
}

void Name(const std::string& from, const std::string& to) {
    std::string src = ResolvePath(from);
    if (!isFile(src) && !isDir(src)) Raise(53);
    std::string dst = ResolvePath(to);
    if (isFile(dst)) Raise(58);
    if (std::rename(src.c_str(), dst.c_str()) != 0) RaiseErrno(errno);
}

void StartWriteBack(int channel) {
    const auto it = channels().find(channel);
    if (it == channels().end() || it->second.mode == OpenMode::Input) return;
    ::sync_file_range(::fileno(it->second.f), 0, 0, SYNC_FILE_RANGE_WRITE);
}

int64_t FileLen(const std::string& path) { return static_cast<int64_t>(statOf(path).st_size); }

std::string FileDateTime(const std::string& path) {
    struct stat st = statOf(path);
    std::tm tm{};
    time_t t = st.st_mtime;
    ::localtime_r(&t, &tm);
    int h12 = tm.tm_hour % 12;
    if (h12 == 0) h12 = 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%02d/%04d %d:%02d:%02d %s", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, h12,
                  tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    return listEntries(folder, false, pattern);
}

std::vector<std::string> ListDirs(const std::string& folder) { return listEntries(folder, true, "*"); }

int LineCount(const std::string& path) {
    std::string p = ResolvePath(path);
    int fd = -1;
    try {
        fd = openRegular(p, O_RDONLY);
    } catch (const RtError&) {
        return 0;
    }
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return 0;
    }
    int lines = 0;
    int prev = -1;
    auto block = std::make_unique<char[]>(kReadAhead);
    size_t n;
    while ((n = std::fread(block.get(), 1, kReadAhead, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            const char ch = block[i];
            if (ch == '\n') {
                if (prev != '\r') ++lines;
            } else if (ch == '\r') {
                ++lines;
            }
            prev = static_cast<unsigned char>(ch);
        }
    }
    if (prev != -1 && prev != '\n' && prev != '\r') ++lines;
    std::fclose(f);
    return lines;
}

bool HoldsBytes(const std::string& path, std::string_view bytes) {
    const std::string p = ResolvePath(path);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != bytes.size())
        return false;
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    // Compared a block at a time, so that no copy of a large file is made.
    char block[65536];
    size_t at = 0, n;
    bool same = true;
    while (same && (n = std::fread(block, 1, sizeof block, f)) > 0) {
        same = at + n <= bytes.size() && std::memcmp(block, bytes.data() + at, n) == 0;
        at += n;
    }
    same = same && !std::ferror(f) && at == bytes.size();
    std::fclose(f);
    return same;
}

std::string ReadAll(const std::string& path) {
    std::string p = ResolvePath(path);
    const int fd = openRegular(p, O_RDONLY);
    std::string out;
    char block[65536];
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) > 0) out.append(block, static_cast<size_t>(n));
    const int err = errno;
    ::close(fd);
    if (n < 0) RaiseErrno(err, p);
    return out;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::string p = ResolvePath(path);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) raiseOpen(errno, p);
    bool ok = writeBytes(f, bytes.data(), bytes.size());
    int e = errno;
    if (std::fclose(f) != 0) {
        if (ok) e = errno;
        ok = false;
    }
    if (ok && writeFault().onClose) {
        ok = false;
        e = ENOSPC;
    }
    if (!ok) raiseWrite(e, p);
}

std::string DriveOf(const std::string& path) {
    // Walk up until the device changes: the last folder on the same device is the mount point.
    std::string p = ResolvePath(path);
    if (p.empty() || p[0] != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) p = std::string(cwd) + "/" + p;
    }
    while (p.size() > 1 && ::access(p.c_str(), F_OK) != 0) p = parentOf(p);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return "/";
    dev_t dev = st.st_dev;
    std::string cur = p;
    while (cur != "/") {
        std::string up = parentOf(cur);
        struct stat su;
        if (::stat(up.c_str(), &su) != 0 || su.st_dev != dev) break;
        cur = up;
    }
    return cur == "/" ? "/" : cur + "/";
}

bool GoodDrive(const std::string& path) {
    std::string d = DriveOf(path);
    return isDir(d) && ::access(d.c_str(), R_OK | X_OK) == 0;
}

bool WriteTest(const std::string& folder) {
    std::string p = ResolvePath(folder);
    if (p.empty()) p = ".";
    if (!isDir(p)) return false;
    if (p.back() != '/') p += "/";
    // A probe of its own, made afresh: one planted under its name (a link
    // above all) is neither followed nor taken for the probe.
    static unsigned counter = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const std::string probe =
            p + ".velnor-write-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        if (errno != EEXIST && errno != ELOOP) return false;
    }
    return false;
}

namespace {

// The process a leftover file of the program names, when its name has the
// form of one: a scratch "<file>.$$$.<pid>.<n>", a copy's scratch
// "<file>.velnor-copy-<pid>" or a write probe ".velnor-write-test-<pid>[-<n>]".
pid_t leftoverOwner(const std::string& name) {
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    auto number = [](const std::string& s) { return static_cast<pid_t>(std::stol(s)); };
    const std::string probe = ".velnor-write-test-";
    if (name.rfind(probe, 0) == 0) {
        std::string rest = name.substr(probe.size());
        if (const size_t dash = rest.find('-'); dash != std::string::npos) {
            if (!digits(rest.substr(dash + 1))) return 0;
            rest = rest.substr(0, dash);
        }
        return digits(rest) ? number(rest) : 0;
    }
    if (const size_t at = name.rfind(".velnor-copy-"); at != std::string::npos && at > 0) {
        const std::string rest = name.substr(at + 13);
        return digits(rest) ? number(rest) : 0;
    }
    if (const size_t at = name.rfind(".$$$."); at != std::string::npos && at > 0) {
        const std::string rest = name.substr(at + 5);
        const size_t dot = rest.find('.');
        if (dot == std::string::npos || !digits(rest.substr(0, dot)) || !digits(rest.substr(dot + 1))) return 0;
        return number(rest.substr(0, dot));
    }
    return 0;
}

bool processGone(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

void removeLeftoversIn(const std::string& dir, int depth, int& removed) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> subs;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        const std::string full = dir + "/" + n;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            subs.push_back(full);
        } else if ((S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) && processGone(leftoverOwner(n))) {
            if (::unlink(full.c_str()) == 0) ++removed;
        }
    }
    ::closedir(d);
    if (depth > 0)
        for (const std::string& s : subs) removeLeftoversIn(s, depth - 1, removed);
}

}  // namespace

int RemoveLeftovers(const std::string& folder, int depth) {
    std::string p = ResolvePath(folder);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    int removed = 0;
    if (isDir(p)) removeLeftoversIn(p, depth, removed);
    return removed;
}

namespace {

struct Marker {
    int fd = -1;
    std::string path;
};

Marker& marker() {
    static Marker m;
    return m;
}

// A regular file that has another name too: writing the marker into it would
// write into that other file.
bool hasOtherNames(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink > 1; }

void writeMarker(int fd, const std::string& line) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || hasOtherNames(st)) return;
    const std::string text = line + "\r\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

// Serialises the copies that remove what stands at the marker's name, so
// that one never removes the marker another has just made and holds.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Removes the name of what stands at the marker's name and is no marker of
// its own, where that cannot cost anybody a byte: a link (what it points to is
// never touched), a pipe or a device, or a second name of a file whose other
// name keeps its data. Should the other names go while this one is removed,
// the bytes are put back under it and nothing counts as removed.
bool removePlanted(const std::string& p) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return true;
    if (S_ISDIR(st.st_mode)) return false;
    if (!S_ISREG(st.st_mode)) return ::unlink(p.c_str()) == 0 || errno == ENOENT;
    if (!hasOtherNames(st)) return false;
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held;
    if (::fstat(fd, &held) != 0 || held.st_ino != st.st_ino || held.st_dev != st.st_dev || !hasOtherNames(held) ||
        ::unlink(p.c_str()) != 0) {
        ::close(fd);
        return false;
    }
    if (::fstat(fd, &held) == 0 && held.st_nlink == 0) {
        // It was the last name after all: the bytes go back where they were.
        const int back = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, held.st_mode & 07777);
        char block[65536];
        ssize_t n;
        off_t at = 0;
        while (back >= 0 && (n = ::pread(fd, block, sizeof block, at)) > 0) {
            if (::write(back, block, static_cast<size_t>(n)) != n) break;
            at += n;
        }
        if (back >= 0) ::close(back);
        ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// One try at holding the marker; nothing at its name is removed.
MarkerTake takeOnce(const std::string& p, const std::string& line) {
    Marker& m = marker();
    for (int tries = 0; tries < 100; ++tries) {
        bool created = true, readOnly = false;
        int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(p.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile: again
        }
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR)) {
            // A marker this user may not write (made read-only, or in a
            // folder that is) or a folder at its name is still locked, opened
            // for reading: the copies agree on it all the same.
            created = false;
            readOnly = true;
            fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        // A second name of another file (in the folder or elsewhere) is no
        // marker: it is never written, nor locked for one.
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) ||
                        (!created && hasOtherNames(st)))) {
            ::close(fd);
            fd = -1;
        }
        // Nothing this copy can hold (a link, a pipe, a second name, a folder
        // that takes no marker): the caller asks.
        if (fd < 0) return MarkerTake::Failed;
        clearNonBlock(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK || err == EINTR) {
                ::close(fd);
                return MarkerTake::InUse;
            }
            // No locks on this file system: the marker made here alone is ours,
            // one that was there may be another copy's.
            if (!created) {
                ::close(fd);
                return MarkerTake::NoLock;
            }
        } else {
            // The lock counts only on the file the name still holds: a copy
            // that ended removed it after this one opened it.
            struct stat held, named;
            if (::fstat(fd, &held) != 0 || ::lstat(p.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
                held.st_dev != named.st_dev) {
                ::close(fd);
                continue;
            }
        }
        if (!readOnly) writeMarker(fd, line);
        m.fd = fd;
        m.path = p;
        return MarkerTake::Taken;
    }
    return MarkerTake::Failed;
}

}  // namespace

MarkerTake TakeMarker(const std::string& path, const std::string& line, bool clear) {
    const std::string p = ResolvePath(path);
    Marker& m = marker();
    if (m.fd >= 0 && m.path == p) {
        writeMarker(m.fd, line);
        return MarkerTake::Taken;
    }
    ReleaseMarker();
    if (!clear) return takeOnce(p, line);
    // The user said no other copy runs. The lock is tried again first: a copy
    // that was asked too, and went on first, holds it by now.
    const FolderLock serialised(parentOf(p));
    const MarkerTake t = takeOnce(p, line);
    if (t != MarkerTake::Failed && t != MarkerTake::NoLock) return t;
    struct stat st;
    if (t == MarkerTake::NoLock && ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !hasOtherNames(st)) {
        // Where the folder takes no locks, the marker left is taken as stale.
        if (::unlink(p.c_str()) != 0) return t;
    } else if (!removePlanted(p)) {
        return t;
    }
    return takeOnce(p, line);
}

void ReleaseMarker() {
    Marker& m = marker();
    if (m.fd < 0) return;
    // Only the name that still holds the very file this copy holds goes: the
    // name may have been given to another file meanwhile.
    struct stat held, named;
    if (::fstat(m.fd, &held) == 0 && ::lstat(m.path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev)
        ::unlink(m.path.c_str());
    ::close(m.fd);
    m.fd = -1;
    m.path.clear();
}

std::vector<std::string> Drives() {
    std::vector<std::string> out{"/"};
    // A folder is a volume when it is its own mount point; those found are kept.
    auto addVolume = [&out](const std::string& p) {
        bool mount = DriveOf(p) == p + "/";
        if (mount) out.push_back(p + "/");
        return mount;
    };
    for (const char* root : {"/media", "/mnt"}) {
        for (auto& d : ListDirs(root)) {
            std::string p = std::string(root) + "/" + d;
            // /media/<user>/<volume> holds the volumes of a user.
            if (!addVolume(p))
                for (auto& v : ListDirs(p)) addVolume(p + "/" + v);
        }
    }
    return out;
}

std::string ExecutableDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = 0;
    return parentOf(buf) + "/";
}

namespace {
std::string& curDirOverride() {
    static std::string d;
    return d;
}
}  // namespace

std::string CurDir() {
    if (!curDirOverride().empty()) return curDirOverride();
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return "/";
    return cwd;
}

void SetCurDirForTest(const std::string& dir) { curDirOverride() = dir; }

}  // namespace rt
