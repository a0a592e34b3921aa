/* banner.c: prints the banner of its first argument through libsobrel, as
 * sobrel-utf8 -m TEXT prints it; the options after it are the command's
 * long options without their dashes (width=40, pixels=half).
 *
 *     cc banner.c $(pkg-config --cflags --libs sobrel) -o banner
 *     ./banner こんにちは pixels=half
 */
#include <stdio.h>
#include <string.h>

#include <sobrel.h>

/* The banner goes to standard output as it comes. */
static int put(void *user, const char *bytes, size_t n) {
  return fwrite(bytes, 1, n, (FILE *)user) == n ? 0 : 1;
}

/* Each report to standard error as it is made. */
static int report(void *user, const char *bytes, size_t n) {
  (void)user;
  return fwrite(bytes, 1, n, stderr) == n ? 0 : 1;
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: banner TEXT [OPTION]...\n");
    return 2;
  }
  sobrel_engine *e = sobrel_new((const char *const *)argv + 2, put, report, stdout);
  if (e == NULL) {
    fprintf(stderr, "banner: no memory\n");
    return 1;
  }
  sobrel_write(e, argv[1], strlen(argv[1]));
  int status = sobrel_close(e);
  sobrel_free(e);
  if (fflush(stdout) != 0) return 1;
  return status == SOBREL_OK ? 0 : 1;
}
