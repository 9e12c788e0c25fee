/*
 * Makes a folder under a fresh name in the constructor and removes it in the destructor, which
 * first deletes the plain files that FilesIn lists, since RemoveDirectoryA takes only an empty
 * folder.
 */
#include "tests/support/scratch_folder.h"

ScratchFolder::ScratchFolder(const std::string& purpose) {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    // Test processes run side by side, and a killed run leaves its folders
    // behind while process ids come round again.
    static int serial = 0;
    // A name already taken leads to the next serial; any other error ends the loop with made still
    // false.
    do {
        path = std::string(temp) + "morivane_" + purpose + "_" +
               std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial);
        made = CreateDirectoryA(path.c_str(), nullptr) != FALSE;
    } while (!made && GetLastError() == ERROR_ALREADY_EXISTS);
}

ScratchFolder::~ScratchFolder() {
    if (!made) return;
    for (const std::string& name : FilesIn(path)) DeleteFileA(File(name).c_str());
    RemoveDirectoryA(path.c_str());
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A folder that cannot be searched gives an empty list.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}
