/*
 * Converts between the program's backslash-separated paths and host paths. HostPathFromProgram
 * swaps the separators and maps the empty path to the root. ProgramPathFromHost makes the path
 * absolute against the working directory and normalises its components.
 */
#include "platform/host_path.h"

#include <unistd.h>

#include <cstring>

namespace platform {

bool HostPathFromProgram(const char* programPath, std::string* hostPath) {
    size_t length = strlen(programPath);
    // A path that would not fit kMaxPath with its terminator is refused.
    if (length >= kMaxPath) return false;
    hostPath->assign(programPath, length);
    for (char& c : *hostPath) {
        if (c == '\\') c = '/';
    }
    // An empty path, such as the folder part of "\*.*", names the root.
    if (hostPath->empty()) *hostPath = "/";
    return true;
}

bool ProgramPathFromHost(const char* hostPath, std::string* programPath) {
    // A backslash would read as a separator in program form, so such a name cannot be represented.
    if (strchr(hostPath, '\\')) return false;
    std::string absolute;
    if (hostPath[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return false;
        absolute = cwd;
        absolute += '/';
    }
    absolute += hostPath;
    // Components are joined with backslashes; "." and empty components go, ".." takes the
    // previous component away, so the same file always gets the same program path.
    std::string result;
    size_t start = 0;
    // The "<=" lets the text after the last slash be handled as a component; "/a/./b/../c" becomes
    // "\a\c".
    while (start <= absolute.size()) {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos) end = absolute.size();
        std::string component = absolute.substr(start, end - start);
        if (component == "..") {
            size_t cut = result.rfind('\\');
            // A ".." at the root leaves the result empty, since erase(0) on an empty string
            // changes nothing.
            result.erase(cut == std::string::npos ? 0 : cut);
        } else if (!component.empty() && component != ".") {
            result += '\\';
            result += component;
        }
        start = end + 1;
    }
    // The root "/" yields an empty result, which HostPathFromProgram maps back to "/".
    if (result.size() >= kMaxPath) return false;
    *programPath = result;
    return true;
}

}  // namespace platform
