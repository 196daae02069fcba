#pragma once
// Numbered file channels and file operations of the old run time, on native
// paths with "/". Existing files are found without regard to letter case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class OpenMode { Input, Output, Append, Binary };

// Channels 1..255. Errors: 55 channel in use, 53 missing file, 76 missing folder,
// 75 access (also a folder, a named pipe or a device: only regular files are
// opened), 61 disk full, 57 other I/O, 52 bad channel. Errors of the channel
// name its file (RtError::file), or standsFor when given: the file a scratch
// is written for. Append is for records the user keeps (the timer log): a
// link or anything but a regular file at the name is refused (75), never
// followed or removed; a file with a second name keeps its lines and takes
// the new ones by a whole write at the close, never through the other name;
// a new one made in a folder a group shares is the group's, writable by it.
void Open(const std::string& path, OpenMode mode, int channel, const std::string& standsFor = "");
bool IsOpen(int channel);
// Reads one line; CR LF, LF or CR end it. Past the end raises 62.
void LineInput(int channel, std::string& line);
std::string LineInput(int channel);
// Reads the next count bytes of an input channel as they are (the old Input$);
// fewer left raises 62 and leaves the channel at its end.
std::string InputChars(int channel, int count);
// Writes text followed by CR LF, or by nothing when newline is false.
void Print(int channel, const std::string& text, bool newline = true);
bool Eof(int channel);
int64_t Lof(int channel);
// Binary channels: bytes at a 1-based position.
std::string Get(int channel, int64_t position, int64_t count);
void Put(int channel, int64_t position, const std::string& bytes);
// A close that fails to write what was buffered raises 61 or 57: a file is
// whole only once it closed without error.
void Close(int channel);
// Closes every channel; the first close that failed is raised after all are closed.
void CloseAll();
// Closes every channel without a report: for error traps and clean-ups, where
// an error is being reported already and what was written is thrown away.
void CloseAllUnchecked();
// Test seam: writes fail as on a full disk. Once afterBytes more bytes were
// written (channels, copies, whole-file writes) every write fails with 61, the
// bytes up to the limit written; with onClose every close of a written file
// fails with 61. FailWritesForTest() turns it off.
void FailWritesForTest(int64_t afterBytes = -1, bool onClose = false);
// The bytes written so far, as the seam counts them.
int64_t BytesWrittenForTest();
// Lowest free channel number (the old FreeFile).
int FreeFile();

// The path as the file system names it (UTF-8), with each existing component
// matched without regard to case; components that do not exist are kept as written.
std::string ResolvePath(const std::string& path);

// The folders the program alone writes in (its work files). A file there is
// opened for writing, and written whole, never through a link, a second name
// of another file or anything else planted at its name: that is removed and
// the file made afresh in the folder. Elsewhere a link is followed as ever.
void SetOwnFolders(const std::vector<std::string>& folders);

// A file (not a folder) matching the path exists; the last component may hold "?" and "*".
bool Exist(const std::string& pattern);
bool DirExists(const std::string& path);
// Deletes a file; returns 0 or the run-time error number (missing file 53), never throws.
int KillFile(const std::string& path);
// Deletes the files matching the pattern; none raises 53.
void Kill(const std::string& pattern);
// Copies a file over another by a scratch beside it, as a whole write (below)
// puts it in place; durable waits until the data are on the disk.
void FileCopy(const std::string& from, const std::string& to, bool durable = false);
// A folder made in a folder a group shares (group-writable) takes its group
// and group write, whatever the umask.
void MkDir(const std::string& path);
void RmDir(const std::string& path);
void Name(const std::string& from, const std::string& to);
// A whole write: the bytes go to a scratch file made afresh for this write
// beside the target ("<name>.$$$.<pid>.<n>", created exclusively, never
// through a link), which takes the target's place in one step, with its
// permission bits, once complete. A target that is a link keeps the link: the
// file it points to is replaced. A target made read-only is refused (75).
// Errors name the target.
// Opens the channel for output on a new scratch of the target; its path.
std::string OpenScratch(const std::string& target, int channel);
// Puts a closed scratch in the target's place, its data on the disk first.
void PutScratch(const std::string& scratch, const std::string& target);
// Removes a scratch left without being put in place; never raises.
void DropScratch(const std::string& scratch);
// Bytes made in memory written as the target by the same road.
void WriteWhole(const std::string& target, const std::string& bytes);
// Removes the files a run that was killed left in the folder and its
// subfolders down to depth levels: scratch files, copy scratches and write
// probes whose process is gone. Returns how many.
int RemoveLeftovers(const std::string& folder, int depth);

// The marker that lets one copy of the program run per folder, created when
// missing and held with an exclusive lock for the life of the process (or
// until ReleaseMarker), so that one a crashed copy left stops nobody. One this
// user may not write, or a folder at its name, is held all the same (nothing
// written into it).
enum class MarkerTake {
    Taken,   // held now, the line written into it where it can be
    InUse,   // another process holds it
    NoLock,  // it was there and the file system takes no locks: maybe another copy's
    Failed,  // it can be neither made nor held (a link, a pipe or a second name of another
             // file at its name, a folder that takes no file)
};
// A second name of another file is never written, truncated or locked as the
// marker. With clear (the user said no other copy runs) the lock is tried
// again first, under a lock on the folder that the other copies' clears
// share; only when nothing holds it is the name of what stands there removed,
// where that costs no byte (a link, a pipe, a second name whose file keeps
// its other name), and the marker made afresh.
MarkerTake TakeMarker(const std::string& path, const std::string& line, bool clear = false);
// Gives the marker up and deletes its name, if the name still holds the file
// this copy holds.
void ReleaseMarker();
// Sets what an output channel has written so far on its way to the disk
// without waiting, so that several files replaced one after another wait for
// the disk about once rather than once each. Only a head start: nothing is
// reported.
void StartWriteBack(int channel);
int64_t FileLen(const std::string& path);
// Modification time as "d/MM/yyyy h:mm:ss AM" in local time.
std::string FileDateTime(const std::string& path);
// Names (not paths) of the files in a folder matching a pattern, sorted by
// name, as the program's text (Windows-1252 where the code page holds them).
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern = "*");
std::vector<std::string> ListDirs(const std::string& folder);
// Lines of a text file; 0 for a missing file.
int LineCount(const std::string& path);
// Whole file as bytes; raises 53 when missing.
std::string ReadAll(const std::string& path);
// Whether the file holds exactly these bytes (false when it is missing or cannot be read).
bool HoldsBytes(const std::string& path, std::string_view bytes);
void WriteAll(const std::string& path, const std::string& bytes);

// Volumes stand in for drives: the mount point that holds the path, with "/" at the end.
std::string DriveOf(const std::string& path);
// The volume (or folder) is there and readable.
bool GoodDrive(const std::string& path);
// A file can be created in the folder.
bool WriteTest(const std::string& folder);
// Mounted volumes a user would pick: "/" and those under /media and /mnt.
std::vector<std::string> Drives();

// The folder of the running executable with "/" at the end.
std::string ExecutableDir();
// The current directory (without "/" at the end, "/" for the root). A test
// may fix what it reports; "" returns to the process's own.
std::string CurDir();
void SetCurDirForTest(const std::string& dir);

}  // namespace rt
