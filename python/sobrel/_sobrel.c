/* _sobrel.c: the package's C part, over libsobrel (sobrel.h): a whole
 * banner drawn in one call into a buffer of its own, and an engine that
 * hands its banner to a Python function piece by piece.
 *
 * Every call of the library that draws (sobrel_new, _write, _close, _free,
 * _render) is made with the GIL released. The library runs those calls
 * one at a time under a lock of its own; a thread that held
 * the GIL while it waited for that lock would stop the thread that holds
 * the lock as soon as its write function needed Python. The write
 * function of an engine takes the GIL itself (PyGILState_Ensure), and
 * render's write function needs no Python at all.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <sobrel.h>
#include <stdlib.h>
#include <string.h>

/* The options beyond which a call takes a list from the heap: more than
 * the command has. */
#define FEW 32

/* A growing buffer of bytes, on the C heap, filled without the GIL. */
struct buffer {
  char *p;
  size_t len, size;
  int full; /* memory ran out */
};

static int collect(void *user, const char *bytes, size_t n) {
  struct buffer *b = user;
  if (b->len + n > b->size) {
    size_t size = b->size > 0 ? b->size : 8192;
    while (size < b->len + n) size *= 2;
    char *p = realloc(b->p, size);
    if (p == NULL) {
      b->full = 1;
      return 1;
    }
    b->p = p;
    b->size = size;
  }
  memcpy(b->p + b->len, bytes, n);
  b->len += n;
  return 0;
}

/* Points argv at the UTF-8 bytes of the options, a sequence of bytes
 * objects, ended by NULL; few holds FEW of them, more come from the heap.
 * The sequence, a tuple or list the caller keeps, holds the bytes. */
static const char **option_list(PyObject *seq, const char **few) {
  Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
  PyObject **items = PySequence_Fast_ITEMS(seq);
  const char **argv = few;
  if (n + 1 > FEW) {
    argv = PyMem_Malloc(sizeof(char *) * (size_t)(n + 1));
    if (argv == NULL) {
      PyErr_NoMemory();
      return NULL;
    }
  }
  for (Py_ssize_t i = 0; i < n; i++) {
    if (!PyBytes_Check(items[i])) {
      PyErr_SetString(PyExc_TypeError, "an option is bytes");
      if (argv != few) PyMem_Free(argv);
      return NULL;
    }
    argv[i] = PyBytes_AS_STRING(items[i]);
  }
  argv[n] = NULL;
  return argv;
}

/* The bytes of a text, str (as UTF-8) or bytes, which the object holds. */
static const char *text_of(PyObject *text, Py_ssize_t *n) {
  if (PyUnicode_Check(text)) return PyUnicode_AsUTF8AndSize(text, n);
  if (PyBytes_Check(text)) {
    *n = PyBytes_GET_SIZE(text);
    return PyBytes_AS_STRING(text);
  }
  PyErr_Format(PyExc_TypeError, "the text is str or bytes, not %.80s", Py_TYPE(text)->tp_name);
  return NULL;
}

/* The reports as str, or None. */
static PyObject *message_of(const char *message) {
  if (message == NULL || message[0] == '\0') Py_RETURN_NONE;
  return PyUnicode_DecodeUTF8(message, (Py_ssize_t)strlen(message), "replace");
}

PyDoc_STRVAR(render_doc,
             "render(options, text, as_text) -> (status, banner, reports)\n\n"
             "Draws text (str or bytes) with options (a tuple or list of bytes, the\n"
             "long options without dashes) in one call. The banner is str when\n"
             "as_text, else bytes; reports is the engine's reports or None.");

static PyObject *render(PyObject *module, PyObject *args) {
  (void)module;
  PyObject *options, *text;
  int as_text;
  if (!PyArg_ParseTuple(args, "OOp:render", &options, &text, &as_text)) return NULL;
  Py_ssize_t n;
  const char *t = text_of(text, &n);
  if (t == NULL) return NULL;
  PyObject *seq = PySequence_Fast(options, "the options are a sequence of bytes");
  if (seq == NULL) return NULL;
  const char *few[FEW];
  const char **argv = option_list(seq, few);
  if (argv == NULL) {
    Py_DECREF(seq);
    return NULL;
  }
  struct buffer b = {NULL, 0, 0, 0};
  char *message = NULL;
  int status;
  PyThreadState *ts = PyEval_SaveThread();
  status = sobrel_render(argv, t, (size_t)n, collect, &b, &message);
  PyEval_RestoreThread(ts);
  if (argv != few) PyMem_Free(argv);
  Py_DECREF(seq);
  PyObject *banner = NULL;
  if (b.full) {
    PyErr_NoMemory();
  } else if (as_text) {
    banner = PyUnicode_DecodeUTF8(b.p != NULL ? b.p : "", (Py_ssize_t)b.len, "strict");
  } else {
    banner = PyBytes_FromStringAndSize(b.p != NULL ? b.p : "", (Py_ssize_t)b.len);
  }
  free(b.p);
  PyObject *said = banner != NULL ? message_of(message) : NULL;
  free(message);
  if (said == NULL) {
    Py_XDECREF(banner);
    return NULL;
  }
  return Py_BuildValue("(iNN)", status, banner, said);
}

/* An engine whose banner goes to a Python function. */
typedef struct {
  PyObject_HEAD sobrel_engine *e;
  PyObject *write;     /* takes each piece of the banner, as bytes */
  PyObject *raised[3]; /* what write raised (type, value, traceback), until close hands it on */
  int busy;            /* a call of the engine is under way on some thread */
} Engine;

/* The engine's write function: hands the piece to write, under the GIL.
 * What write raises stops the engine; close raises it again. */
static int pass_on(void *user, const char *bytes, size_t n) {
  Engine *self = user;
  PyGILState_STATE g = PyGILState_Ensure();
  int failed = 1;
  if (self->raised[0] == NULL) {
    PyObject *piece = PyBytes_FromStringAndSize(bytes, (Py_ssize_t)n);
    PyObject *r = piece != NULL ? PyObject_CallOneArg(self->write, piece) : NULL;
    Py_XDECREF(piece);
    if (r != NULL) {
      Py_DECREF(r);
      failed = 0;
    } else {
      PyErr_Fetch(&self->raised[0], &self->raised[1], &self->raised[2]);
    }
  }
  PyGILState_Release(g);
  return failed;
}

/* Marks the engine busy, or says why it cannot be used now. */
static int take(Engine *self) {
  if (self->e == NULL) {
    PyErr_SetString(PyExc_ValueError, "the engine is freed");
    return -1;
  }
  if (self->busy) {
    PyErr_SetString(PyExc_RuntimeError, "the banner is being fed or drawn by another call");
    return -1;
  }
  self->busy = 1;
  return 0;
}

static PyObject *engine_new(PyTypeObject *type, PyObject *args, PyObject *kwds) {
  static char *names[] = {"options", "write", NULL};
  PyObject *options, *write;
  if (!PyArg_ParseTupleAndKeywords(args, kwds, "OO:Engine", names, &options, &write)) return NULL;
  if (!PyCallable_Check(write)) {
    PyErr_SetString(PyExc_TypeError, "write is a function");
    return NULL;
  }
  PyObject *seq = PySequence_Fast(options, "the options are a sequence of bytes");
  if (seq == NULL) return NULL;
  const char *few[FEW];
  const char **argv = option_list(seq, few);
  if (argv == NULL) {
    Py_DECREF(seq);
    return NULL;
  }
  Engine *self = (Engine *)type->tp_alloc(type, 0);
  if (self != NULL) {
    Py_INCREF(write);
    self->write = write;
    sobrel_engine *e;
    PyThreadState *ts = PyEval_SaveThread();
    e = sobrel_new(argv, pass_on, NULL, self);
    PyEval_RestoreThread(ts);
    self->e = e;
    if (e == NULL) {
      Py_DECREF(self);
      self = NULL;
      PyErr_NoMemory();
    }
  }
  if (argv != few) PyMem_Free(argv);
  Py_DECREF(seq);
  return (PyObject *)self;
}

static void engine_dealloc(Engine *self) {
  sobrel_engine *e = self->e;
  self->e = NULL;
  if (e != NULL) {
    PyThreadState *ts = PyEval_SaveThread();
    sobrel_free(e);
    PyEval_RestoreThread(ts);
  }
  Py_XDECREF(self->write);
  for (int i = 0; i < 3; i++) Py_XDECREF(self->raised[i]);
  Py_TYPE(self)->tp_free((PyObject *)self);
}

static PyObject *engine_write(Engine *self, PyObject *text) {
  Py_ssize_t n;
  const char *t = text_of(text, &n);
  if (t == NULL || take(self) < 0) return NULL;
  /* The text object stays alive: the caller's argument holds it. */
  int status;
  PyThreadState *ts = PyEval_SaveThread();
  status = sobrel_write(self->e, t, (size_t)n);
  PyEval_RestoreThread(ts);
  self->busy = 0;
  return PyLong_FromLong(status);
}

static PyObject *engine_close(Engine *self, PyObject *unused) {
  (void)unused;
  if (take(self) < 0) return NULL;
  int status;
  PyThreadState *ts = PyEval_SaveThread();
  status = sobrel_close(self->e);
  PyEval_RestoreThread(ts);
  self->busy = 0;
  if (self->raised[0] != NULL) {
    PyErr_Restore(self->raised[0], self->raised[1], self->raised[2]);
    self->raised[0] = self->raised[1] = self->raised[2] = NULL;
    return NULL;
  }
  return PyLong_FromLong(status);
}

/* The reports so far, and the status: read from the engine itself, which
 * no other call is drawing (take), under no lock of the library's. */
static PyObject *engine_message(Engine *self, PyObject *unused) {
  (void)unused;
  if (take(self) < 0) return NULL;
  PyObject *r = message_of(sobrel_message(self->e));
  self->busy = 0;
  return r;
}

static PyObject *engine_status(Engine *self, PyObject *unused) {
  (void)unused;
  if (take(self) < 0) return NULL;
  int status = sobrel_status(self->e);
  self->busy = 0;
  return PyLong_FromLong(status);
}

static PyMethodDef engine_methods[] = {
    {"write", (PyCFunction)engine_write, METH_O,
     "write(text) -> status: feeds text (str or bytes) to the engine."},
    {"close", (PyCFunction)engine_close, METH_NOARGS,
     "close() -> status: ends the banner, drawing what is left through write; raises what write "
     "raised."},
    {"message", (PyCFunction)engine_message, METH_NOARGS,
     "message() -> str or None: the engine's reports so far."},
    {"status", (PyCFunction)engine_status, METH_NOARGS,
     "status() -> int: the engine's status so far."},
    {NULL, NULL, 0, NULL}};

static PyTypeObject engine_type = {
    PyVarObject_HEAD_INIT(NULL, 0).tp_name = "sobrel._sobrel.Engine",
    .tp_basicsize = sizeof(Engine),
    .tp_dealloc = (destructor)engine_dealloc,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "Engine(options, write): an engine of libsobrel whose banner goes to write.",
    .tp_methods = engine_methods,
    .tp_new = engine_new,
};

static PyObject *version(PyObject *module, PyObject *unused) {
  (void)module;
  (void)unused;
  return PyUnicode_FromString(sobrel_version());
}

static PyMethodDef methods[] = {
    {"render", render, METH_VARARGS, render_doc},
    {"version", version, METH_NOARGS, "version() -> str: the version of libsobrel."},
    {NULL, NULL, 0, NULL}};

static struct PyModuleDef module_def = {PyModuleDef_HEAD_INIT,
                                        "sobrel._sobrel",
                                        "libsobrel's engine, for the package sobrel.",
                                        -1,
                                        methods,
                                        NULL,
                                        NULL,
                                        NULL,
                                        NULL};

PyMODINIT_FUNC PyInit__sobrel(void) {
  if (PyType_Ready(&engine_type) < 0) return NULL;
  PyObject *m = PyModule_Create(&module_def);
  if (m == NULL) return NULL;
  if (PyModule_AddObjectRef(m, "Engine", (PyObject *)&engine_type) < 0 ||
      PyModule_AddIntConstant(m, "OK", SOBREL_OK) < 0 ||
      PyModule_AddIntConstant(m, "REPORTED", SOBREL_REPORTED) < 0 ||
      PyModule_AddIntConstant(m, "REFUSED", SOBREL_REFUSED) < 0 ||
      PyModule_AddIntConstant(m, "FAILED", SOBREL_FAILED) < 0 ||
      PyModule_AddIntConstant(m, "BUSY", SOBREL_BUSY) < 0) {
    Py_DECREF(m);
    return NULL;
  }
  return m;
}
