#pragma once
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

// A new, empty folder under the system's temporary folder, unique to this process and call.
inline std::filesystem::path TempFolder(const char* tag) {
    static int counter = 0;
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              (std::string("havlok-") + tag + "-" + std::to_string(::getpid()) + "-" +
                               std::to_string(++counter) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(p);
    return p;
}
