// Stand-in updater for the tests. Appends one line to the file named by LX_TEST_MARKER: the
// last 8 bytes of its own program file and its argument count, so a test sees which bytes ran,
// with which arguments and how often.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char**)
{
    const char* marker = std::getenv("LX_TEST_MARKER");
    if (!marker)
        return 1;
    char tail[9] = {};
    const int self = open("/proc/self/exe", O_RDONLY);
    if (self < 0 || lseek(self, -8, SEEK_END) < 0 || read(self, tail, 8) != 8)
        return 1;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s argc=%d\n", tail, argc);
    const int out = open(marker, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (out < 0 || write(out, line, size_t(n)) != n)
        return 1;
    close(out);
    return 0;
}
