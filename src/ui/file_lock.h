#pragma once
// A file that copies of the program read, change and write back (the progress
// file) is changed only under its lock, so that one copy's change is never
// lost under another's. The lock is advisory, taken on "<file>.lock" beside
// the file in the user's directory; that file holds nothing and stays, since
// removing it would let two copies lock two different files.
#include <string>

namespace ui {

class FileLock {
public:
    // Waits a few seconds at most for the lock of file `name`.
    explicit FileLock(const std::string& name);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False only when another process kept the lock all that time. Where no
    // lock can be made (a folder that takes no new file, a file system without
    // locks) there is nothing to wait for, and the change goes ahead: the save
    // that follows says what is wrong with the folder.
    bool Taken() const { return taken_; }

private:
    int fd_ = -1;
    bool taken_ = true;
};

}  // namespace ui
