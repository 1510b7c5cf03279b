/*
 * Writes a set of output files so that no target changes before CommitAll. Protect records input
 * files and Add resolves each output's final path through symbolic links. Add also decides whether
 * the output will be replaced by rename or rewritten in place. Stage writes each output's content
 * into a staged file registered for removal on a stop. CommitAll renames the replaced targets,
 * then copies into the in-place ones. Every input and output goes into known_ by identity so that
 * two names for one file are refused. The destructor removes every staged file not yet committed.
 */
#include "export/outputfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <set>
#include <stdexcept>

#include "export/stopsignals.h"
#include "files/descriptordevice.h"
#include "files/filenames.h"
#include "files/filereasons.h"
#include "files/uniquefd.h"

namespace quillon {

namespace {

// Hops allowed before giving up with ELOOP.
constexpr int kMostLinksFollowed = 40;
constexpr int kNameAttempts = 100;
// Copy chunk of 1 MiB.
constexpr qsizetype kCopyChunk = qsizetype{1} << 20;

QString Shown(const QString& path) {
  return ShownFileName(QDir::toNativeSeparators(path));
}

QString ShownBytes(const QByteArray& path) {
  return Shown(FileNameFromBytes(path));
}

// Every failure message names the path as shown to the user and then the reason.
[[noreturn]] void FailWriting(const QString& path, const QString& reason) {
  throw Failure(QStringLiteral("Cannot write \"%1\": %2").arg(Shown(path), reason).toStdString());
}

// "a" gives ".", "/a" gives "/", and "x/y/a" gives "x/y".
QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) {
    return QByteArrayLiteral(".");
  }
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path) {
  // With no slash, lastIndexOf gives −1, so the whole path is the name.
  return path.mid(path.lastIndexOf('/') + 1);
}

// The file a path finally names, the symbolic links of its last part followed:
// a link stays a link and its target gets the new content.
struct FollowedPath {
  QByteArray path;
  int error = 0;
};

FollowedPath FollowLinks(QByteArray path) {
  // Up to kMostLinksFollowed + 1 lookups. A relative target is read against the link's own folder,
  // so link "out/a" pointing to "b.svg" leads to "out/b.svg".
  for (int hop = 0; hop <= kMostLinksFollowed; ++hop) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) {
      // A name still to be made; a missing folder is reported by the caller.
      return errno == ENOENT ? FollowedPath{path} : FollowedPath{{}, errno};
    }
    if (!S_ISLNK(status.st_mode)) {
      return {path};
    }
    // readlink does not terminate its result, so the buffer is cut to the returned length.
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), PATH_MAX);
    if (length < 0) {
      return {{}, errno};
    }
    target.truncate(length);
    path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
  }
  return {{}, ELOOP};
}

// Two names of one file: the same device and inode for a file that exists,
// the same folder and name for one still to be made.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  QByteArray nameInFolder;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An existing file has an empty name, while one still to be made carries its folder's device and
// inode plus its name, so the two kinds never compare equal.
FileIdentity IdentityOf(const struct stat& status, const QByteArray& nameInFolder = {}) {
  return {status.st_dev, status.st_ino, nameInFolder};
}

QByteArray RandomTag() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray tag(6, 'x');
  for (char& c : tag) {
    // Six characters drawn from 36 letters and digits.
    c = kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
  }
  return tag;
}

bool IsUnsupported(int error) {
  // Errors that fallocate gives where the file system cannot reserve space; OpenForRewrite carries
  // on without the reservation.
  return error == EOPNOTSUPP || error == ENOSYS || error == EINVAL || error == ENODEV;
}

bool ClearNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  // Clears the O_NONBLOCK used only to open the target.
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool WriteAllAt(int fd, const char* data, qsizetype size, off_t offset) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(size), offset);
    // Interrupted writes are retried. A write of 0 bytes is reported as ENOSPC instead of looping
    // forever.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      if (written == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    data += written;
    size -= written;
    offset += written;
  }
  return true;
}

// Copies the staged content over the start of the target and cuts the target
// to its length. Returns 0 or the error number.
int CopyContent(int from, int into, off_t size) {
  QByteArray chunk(kCopyChunk, Qt::Uninitialized);
  off_t offset = 0;
  while (offset < size) {
    // Reads at an explicit offset. Hitting the end before `size` means the staged file is shorter
    // than recorded, which is reported as EIO.
    const ssize_t got = ::pread(from, chunk.data(), static_cast<size_t>(chunk.size()), offset);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return got == 0 ? EIO : errno;
    }
    if (!WriteAllAt(into, chunk.constData(), got, offset)) {
      return errno;
    }
    offset += got;
  }
  // The truncate drops the old tail when the new content is shorter; fdatasync makes the content
  // durable before success is reported.
  if (::ftruncate(into, size) != 0 || ::fdatasync(into) != 0) {
    return errno;
  }
  return 0;
}

void SyncFolder(const QByteArray& folder) {
  UniqueFd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) {
    ::fsync(fd.Get());
  }
}

}  // namespace

struct OutputFiles::Known {
  FileIdentity identity;
  QString path;
  QString role;
};

struct OutputFiles::Target {
  QString path;
  QByteArray finalPath;
  QByteArray folder;
  bool exists = false;
  struct stat existing {};
  // Needs both write and search permission, since files are created and renamed in the folder.
  bool folderWritable = false;
  // Rewritten in place rather than replaced: its folder cannot be written, it
  // has other hard links, or its owner cannot be given to a new file.
  bool inPlace = false;

  QByteArray stagedPath;
  // −1 while no staged file is registered.
  int stagedSlot = -1;
  off_t stagedSize = 0;
  bool staged = false;
  bool committed = false;

  void DiscardStaged() {
    // Clearing the path makes a second call skip the unlink.
    if (!stagedPath.isEmpty()) {
      ::unlink(stagedPath.constData());
      stagedPath.clear();
    }
    stopsignals_detail::UnregisterStagedFile(std::exchange(stagedSlot, -1));
    staged = false;
  }
  // After a rename the staged name belongs to the target, so it is only forgotten, never unlinked.
  void StagedIsGone() {
    stagedPath.clear();
    stopsignals_detail::UnregisterStagedFile(std::exchange(stagedSlot, -1));
  }
};

OutputFiles::OutputFiles() = default;

OutputFiles::~OutputFiles() {
  // Also runs after a failed CommitAll, so staged files not yet renamed or copied are removed.
  for (const auto& target : targets_) {
    if (!target->committed) {
      target->DiscardStaged();
    }
  }
}

void OutputFiles::Protect(const ProtectedInput& input) {
  const QByteArray bytes = FileNameBytes(input.path);
  struct stat status {};
  FileIdentity identity;
  // stat follows links, so an existing input is known by the file it finally names.
  if (::stat(bytes.constData(), &status) == 0) {
    identity = IdentityOf(status);
  } else {
    // A missing input is known by its folder and name, so an output about to create that name
    // still clashes.
    const FollowedPath followed = FollowLinks(bytes);
    struct stat folder {};
    if (followed.error != 0 || ::stat(FolderOf(followed.path).constData(), &folder) != 0) {
      return;  // nothing there that an output could replace
    }
    identity = IdentityOf(folder, NameOf(followed.path));
  }
  // Compared with every earlier Protect and Add.
  const auto same = std::find_if(known_.begin(), known_.end(),
                                 [&](const Known& known) { return known.identity == identity; });
  if (same != known_.end()) {
    throw OutputClash(QStringLiteral("Cannot write \"%1\": it is the same file as %2 \"%3\"")
                          .arg(Shown(same->path), input.role, Shown(input.path))
                          .toStdString());
  }
  known_.push_back({identity, input.path, input.role});
}

void OutputFiles::Add(const QString& path, const QString& role) {
  if (path.isEmpty()) {
    FailWriting(path, QStringLiteral("the file name is empty"));
  }
  const QByteArray bytes = FileNameBytes(path);
  // A trailing slash can only name a folder.
  if (bytes.endsWith('/')) {
    FailWriting(path, QStringLiteral("it names a folder"));
  }
  const FollowedPath followed = FollowLinks(bytes);
  if (followed.error != 0) {
    FailWriting(path, ReasonForError(followed.error));
  }
  auto target = std::make_unique<Target>();
  target->path = path;
  target->finalPath = followed.path;
  target->folder = FolderOf(followed.path);

  struct stat folder {};
  if (::stat(target->folder.constData(), &folder) != 0) {
    FailWriting(
        path,
        errno == ENOENT
            ? QStringLiteral("the folder \"%1\" does not exist").arg(ShownBytes(target->folder))
            : ReasonForError(errno));
  }
  if (!S_ISDIR(folder.st_mode)) {
    FailWriting(path, QStringLiteral("\"%1\" is not a folder").arg(ShownBytes(target->folder)));
  }
  // stat follows any link left here, and its errno decides whether "missing" is a plain ENOENT.
  target->exists = ::stat(target->finalPath.constData(), &target->existing) == 0;
  if (!target->exists && errno != ENOENT) {
    FailWriting(path, ReasonForError(errno));
  }
  if (target->exists) {
    if (S_ISDIR(target->existing.st_mode)) {
      FailWriting(path, QStringLiteral("it is a folder"));
    }
    if (!S_ISREG(target->existing.st_mode)) {
      FailWriting(path, QStringLiteral("it is not a regular file (a device, a FIFO or a socket)"));
    }
    // AT_EACCESS checks with the effective ids, those the writes will use.
    if (::faccessat(AT_FDCWD, target->finalPath.constData(), W_OK, AT_EACCESS) != 0) {
      FailWriting(path, ReasonForError(errno));
    }
  }
  target->folderWritable =
      ::faccessat(AT_FDCWD, target->folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
  // errno here is the one faccessat left on the folder check.
  if (!target->folderWritable && !target->exists) {
    FailWriting(path, QStringLiteral("no file can be made in the folder \"%1\": %2")
                          .arg(ShownBytes(target->folder), ReasonForError(errno)));
  }
  // Renaming a file with other hard links would leave those links on the old content, so such a
  // file is rewritten in place.
  target->inPlace = !target->folderWritable || (target->exists && target->existing.st_nlink > 1);

  const FileIdentity identity =
      target->exists ? IdentityOf(target->existing) : IdentityOf(folder, NameOf(target->finalPath));
  const auto same = std::find_if(known_.begin(), known_.end(),
                                 [&](const Known& known) { return known.identity == identity; });
  if (same != known_.end()) {
    throw OutputClash(QStringLiteral("Cannot write \"%1\": it is the same file as %2 \"%3\"")
                          .arg(Shown(path), same->role, Shown(same->path))
                          .toStdString());
  }
  // An output added without a role is named "another output" in clash messages.
  known_.push_back({identity, path, role.isEmpty() ? QStringLiteral("another output") : role});
  targets_.push_back(std::move(target));
}

// Matches the path exactly as it was given to Add.
OutputFiles::Target& OutputFiles::Find(const QString& path) {
  for (const auto& target : targets_) {
    if (target->path == path) {
      return *target;
    }
  }
  throw std::logic_error("an output file was staged without being added first");
}

void OutputFiles::Stage(const QString& path, const QByteArray& content) {
  Stage(path, [&content](QIODevice& device) {
    // A refused write leaves its reason on the device, where Stage finds it.
    if (device.write(content) != content.size()) {
      throw Failure(device.errorString().toStdString());
    }
  });
}

namespace {

// A new file in `folder` whose name starts with `prefix`, registered for
// removal on a stop before it exists.
UniqueFd CreateStagedFile(const QByteArray& folder, const QByteArray& prefix, mode_t mode,
                          QByteArray& stagedPath, int& slot) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // Registered before the open, so a stop arriving just after creation still finds the name.
    // O_EXCL refuses an existing name, and EEXIST tries another tag, up to kNameAttempts times.
    const QByteArray candidate = folder + '/' + prefix + RandomTag();
    slot = stopsignals_detail::RegisterStagedFile(candidate.constData());
    UniqueFd fd(
        ::open(candidate.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOCTTY, mode));
    if (fd.IsOpen()) {
      stagedPath = candidate;
      return fd;
    }
    const int error = errno;
    stopsignals_detail::UnregisterStagedFile(std::exchange(slot, -1));
    if (error != EEXIST) {
      errno = error;
      return {};
    }
  }
  errno = EEXIST;
  return {};
}

}  // namespace

void OutputFiles::Stage(const QString& path, const ContentWriter& write) {
  Target& target = Find(path);
  if (target.staged) {
    throw std::logic_error("an output file was staged twice");
  }
  struct Discard {
    Target& target;
    bool keep = false;
    ~Discard() {
      if (!keep) {
        target.DiscardStaged();
      }
    }
  } discard{target};

  // Beside the target, where a rename can replace it; in the temporary folder
  // when only the file itself can be written.
  const bool beside = target.folderWritable;
  const QByteArray folder = beside ? target.folder : FileNameBytes(QDir::tempPath());
  // Beside the target the name is hidden: a target "maze.svg" is staged as ".maze.svg." plus a
  // tag; otherwise "quillon-" plus a tag in the temporary folder.
  const QByteArray prefix = beside ? '.' + NameOf(target.finalPath) + '.' : "quillon-";
  // A new file gets the usual permissions; a copy of an existing one stays
  // private until it has the target's own.
  const mode_t mode = target.exists || target.inPlace ? 0600 : 0666;
  UniqueFd fd = CreateStagedFile(folder, prefix, mode, target.stagedPath, target.stagedSlot);
  if (!fd.IsOpen()) {
    FailWriting(path, beside ? ReasonForError(errno)
                             : QStringLiteral("no temporary file can be made in \"%1\": %2")
                                   .arg(ShownBytes(folder), ReasonForError(errno)));
  }
  // Set before writing; a failure below clears it again through Discard's call to DiscardStaged.
  target.staged = true;
  if (target.exists && !target.inPlace) {
    const struct stat& existing = target.existing;
    // Ownership is copied only when it differs from the writer's. When the full chown fails, the
    // group alone is tried, and the file falls back to in place only if the owner differs.
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(fd.Get(), existing.st_uid, existing.st_gid) != 0) {
      // The group at least, where the writer belongs to it; a file whose owner
      // a new file cannot have is rewritten in place instead.
      (void)::fchown(fd.Get(), static_cast<uid_t>(-1), existing.st_gid);
      target.inPlace = existing.st_uid != ::geteuid();
    }
    // Permission bits, setuid, setgid and sticky included, are copied from the target once the
    // owner is settled.
    if (!target.inPlace && ::fchmod(fd.Get(), existing.st_mode & 07777) != 0) {
      FailWriting(path, ReasonForError(errno));
    }
  }

  {
    // Scoped so that the device is gone before the descriptor is synced and closed.
    DescriptorDevice device(fd.Get(), QIODevice::WriteOnly);
    try {
      write(device);
    } catch (const Failure& failure) {
      // The device's own error takes precedence over the exception's message.
      FailWriting(path, device.errorNumber() != 0 ? device.errorString()
                                                  : QString::fromUtf8(failure.what()));
    }
    if (device.errorNumber() != 0) {
      FailWriting(path, device.errorString());
    }
  }
  struct stat written {};
  // Synced before the size is read, so stagedSize is what CopyContent will copy.
  if (::fdatasync(fd.Get()) != 0 || ::fstat(fd.Get(), &written) != 0) {
    FailWriting(path, ReasonForError(errno));
  }
  target.stagedSize = written.st_size;
  // Release hands the descriptor over so that UniqueFd does not close it again; an error from
  // close is reported too.
  if (::close(fd.Release()) != 0) {
    FailWriting(path, ReasonForError(errno));
  }
  // Only a complete, closed staged file escapes removal by Discard.
  discard.keep = true;
}

namespace {

// Opens the target for rewriting and reserves the room the new content needs,
// so that the rewrite itself cannot run out of space half-way.
UniqueFd OpenForRewrite(const QByteArray& finalPath, off_t size, QString& failure) {
  // Opened non-blocking so that a FIFO found at the path does not make the open wait for a reader.
  UniqueFd fd(::open(finalPath.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat status {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || !ClearNonBlocking(fd.Get())) {
    failure = ReasonForError(errno);
    return {};
  }
  if (!S_ISREG(status.st_mode)) {
    failure = QStringLiteral("it is no longer a regular file");
    return {};
  }
  // FALLOC_FL_KEEP_SIZE reserves room without changing the length, so the old content stays whole
  // until the copy.
  if (size > 0 && ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
      !IsUnsupported(errno)) {
    failure = ReasonForError(errno);
    return {};
  }
  return fd;
}

}  // namespace

void OutputFiles::CommitAll() {
  for (const auto& target : targets_) {
    // Every added output must be staged before anything is committed.
    if (!target->staged) {
      throw std::logic_error("an output file was committed without its content");
    }
  }
  // When BeginCommit refuses, nothing has been touched. The EndCommit guard below always ends the
  // commit, whether it finished or threw.
  if (!stopsignals_detail::BeginCommit()) {
    throw Failure("Stopped before any file was replaced; every file is as it was.");
  }
  struct EndCommit {
    ~EndCommit() { stopsignals_detail::EndCommit(); }
  } endCommit;

  // All in-place targets are opened and their room reserved before any rename, so a failure here
  // still leaves every target as it was.
  std::vector<UniqueFd> rewrites(targets_.size());
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const Target& target = *targets_[i];
    if (target.inPlace) {
      QString failure;
      rewrites[i] = OpenForRewrite(target.finalPath, target.stagedSize, failure);
      if (!rewrites[i].IsOpen()) {
        FailWriting(target.path, failure);
      }
    }
  }

  QStringList replaced;
  std::set<QByteArray> changedFolders;
  for (const auto& target : targets_) {
    if (target->inPlace) {
      continue;
    }
    // Renames run first. A failing rename names the targets already replaced in its message.
    if (::rename(target->stagedPath.constData(), target->finalPath.constData()) != 0) {
      QString reason = ReasonForError(errno);
      if (!replaced.isEmpty()) {
        reason += QStringLiteral(" (already replaced: \"%1\")").arg(replaced.join("\", \""));
      }
      FailWriting(target->path, reason);
    }
    target->StagedIsGone();
    target->committed = true;
    replaced << Shown(target->path);
    changedFolders.insert(target->folder);
  }
  // The set syncs each folder once, however many targets it holds.
  for (const QByteArray& folder : changedFolders) {
    SyncFolder(folder);
  }

  // In-place copies run last, after every rename has succeeded.
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    Target& target = *targets_[i];
    if (!target.inPlace) {
      continue;
    }
    // The staged copy may lie in the temporary folder when the target's own folder cannot be
    // written.
    UniqueFd staged(::open(target.stagedPath.constData(), O_RDONLY | O_CLOEXEC));
    const int error =
        staged.IsOpen() ? CopyContent(staged.Get(), rewrites[i].Get(), target.stagedSize) : errno;
    // The error comes from the copy, or from closing the target when the copy succeeded.
    if (error != 0 || ::close(rewrites[i].Release()) != 0) {
      FailWriting(target.path, ReasonForError(error != 0 ? error : errno));
    }
    // Once copied, the staged file is removed and the target counts as committed.
    target.DiscardStaged();
    target.committed = true;
  }
}

void WriteOutputFile(const QString& path, const ContentWriter& write,
                     const QList<ProtectedInput>& inputs) {
  // The inputs are protected before the output is added, so an output naming one of them clashes
  // at Add.
  OutputFiles files;
  for (const ProtectedInput& input : inputs) {
    files.Protect(input);
  }
  files.Add(path);
  files.Stage(path, write);
  files.CommitAll();
}

}  // namespace quillon
