#pragma once
// A folder of a test's own under the temporary folder, so that a program run
// there finds its "data.txt" and nothing else. It goes, with its files, when
// the test is done.
#include <windows.h>

#include <string>
#include <vector>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Made() const { return made; }
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "\\" + name; }

private:
    std::string path;
    bool made = false;
};

// The names of the plain files in a folder.
std::vector<std::string> FilesIn(const std::string& folder);
