/* Stands in for the render program in the tests: waits until the test lets it go (the file
 * "go" in its working folder), then records its arguments, working folder and PIXIEHOME in
 * "started.txt" there, one per line, and ends. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const struct timespec step = {0, 10 * 1000 * 1000};
    for (int i = 0; i < 3000 && access("go", F_OK) != 0; ++i)
        nanosleep(&step, NULL);
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == NULL)
        return 1;
    FILE* out = fopen("started.txt.part", "w");
    if (out == NULL)
        return 1;
    fprintf(out, "%d\n", argc);
    for (int i = 1; i < argc; ++i)
        fprintf(out, "%s\n", argv[i]);
    fprintf(out, "%s\n", cwd);
    const char* pixie = getenv("PIXIEHOME");
    fprintf(out, "%s\n", pixie ? pixie : "(none)");
    fclose(out);
    return rename("started.txt.part", "started.txt") == 0 ? 0 : 1;
}
