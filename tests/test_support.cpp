/*
 * Reads and writes whole files in binary mode, so tests compare exact bytes; a missing file reads
 * as an empty string.
 */
#include "test_support.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool PathExists(const std::string &path) { return std::filesystem::exists(path); }
