/* sobrel.h: sobrel's banner engine as a C library.
 *
 * An engine is made from options, fed text in pieces of any size and
 * closed; the banner goes to a write function the caller gives, as the
 * bytes that
 *
 *     sobrel-utf8 OPTIONS -m TEXT
 *
 * prints for the same options and the same TEXT, the pieces fed, one
 * after another. Its reports (a character that no font has, a text that
 * is not UTF-8, an option refused) are the command's messages, word for
 * word, each line ending in LF.
 *
 * An option is a string: the whole name of one of the command's long
 * options without its dashes, and its value after an equals sign where it
 * takes one ("width=64", "pixels=half", "rainbow", "font=unifont"). The
 * options are those of sobrel-utf8(1) but "message", whose place the fed
 * text takes; any other name is refused.
 *
 * Several engines may be held at once, by one thread or by many, fed in
 * turn or at once, and each prints what a process of its own would. An
 * engine draws its text as it is fed, in memory that does not grow with
 * the text, and hands its write function each block as it is complete; a
 * picture (export=svg, png or html), and a FIGlet or TOIlet font of the
 * text's characters (figlet-font=flf or tlf), comes when the engine is
 * closed, drawn from the whole text, which the engine holds until then.
 * The calls of a process's engines run one at a time. An engine's write
 * functions must not call into this library: such a call returns
 * SOBREL_BUSY.
 *
 * The library depends on the C library alone. FreeType and fontconfig
 * are loaded when a font of the system is asked for or a character the
 * built-in font lacks is met, libpng when a PNG is asked for, as by the
 * command.
 */
#ifndef SOBREL_H
#define SOBREL_H

#include <stddef.h>

#define SOBREL_VERSION "1.0.0"
#define SOBREL_VERSION_MAJOR 1
#define SOBREL_VERSION_MINOR 0
#define SOBREL_VERSION_PATCH 0

#if defined(_WIN32)
#define SOBREL_API
#elif defined(__GNUC__)
#define SOBREL_API __attribute__((visibility("default")))
#else
#define SOBREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What a call ended with. */
enum sobrel_status {
  SOBREL_OK = 0,       /* drawn, and nothing to report */
  SOBREL_REPORTED = 1, /* drawn whole, with reports: a character drawn as
                          U+3013, a text that is not UTF-8 drawn up to
                          the fault (the command's exit status 1) */
  SOBREL_REFUSED = 2,  /* an option, its value or the text refused;
                          nothing drawn */
  SOBREL_FAILED = 3,   /* a write function failed, or memory ran out */
  SOBREL_BUSY = 4      /* called from one of an engine's write functions */
};

/* An engine: its options, the text fed so far, and what it reported. */
typedef struct sobrel_engine sobrel_engine;

/* Takes n bytes of output or of a report, with the user pointer given
 * to sobrel_new. Returns 0, or anything else to stop the engine: it then
 * writes nothing more and ends with SOBREL_FAILED, its message that of a
 * failed write of standard output. */
typedef int (*sobrel_write_fn)(void *user, const char *bytes, size_t n);

/* The version of the library, SOBREL_VERSION as it was built. */
SOBREL_API const char *sobrel_version(void);

/* Makes an engine from the options, a list ended by NULL (NULL for
 * none). out takes the banner; report, which may be NULL, takes each
 * report as it is made. Returns NULL only when no memory is left; an
 * option refused leaves the engine with the status SOBREL_REFUSED and
 * the command's message, and every later call returns that status. An
 * option that answers in place of a banner (help, version, export=list,
 * list-fonts) is answered here, through out. */
SOBREL_API sobrel_engine *sobrel_new(const char *const *options, sobrel_write_fn out,
                                     sobrel_write_fn report, void *user);

/* Feeds n bytes of UTF-8 text and draws them; a character may be split
 * between two calls. The text must not hold a NUL byte, which a command
 * line cannot hold. Returns SOBREL_OK, SOBREL_FAILED once out has failed,
 * the status of an engine refused, or SOBREL_REFUSED after sobrel_close. */
SOBREL_API int sobrel_write(sobrel_engine *e, const char *text, size_t n);

/* Ends the text, draws what is left of its banner through out, and
 * returns the status of the whole banner; a second call returns it again
 * and draws nothing. */
SOBREL_API int sobrel_close(sobrel_engine *e);

/* The engine's status so far: SOBREL_OK before it is closed, unless it
 * was refused or stopped. */
SOBREL_API int sobrel_status(const sobrel_engine *e);

/* Every report of the engine so far, as the command writes them to its
 * standard error (its usage lines left out), or "" when there is none.
 * Valid until the engine's next call. */
SOBREL_API const char *sobrel_message(const sobrel_engine *e);

/* Frees the engine; NULL is let be. An engine not closed draws no more.
 * Called from the engine's own write functions, it does nothing. */
SOBREL_API void sobrel_free(sobrel_engine *e);

/* Draws the n bytes of text with the options in one call, as an engine
 * made, fed and closed does; message, when not NULL, gets the reports
 * (to be freed with free), or NULL when there were none. */
SOBREL_API int sobrel_render(const char *const *options, const char *text, size_t n,
                             sobrel_write_fn out, void *user, char **message);

#ifdef __cplusplus
}
#endif

#endif
