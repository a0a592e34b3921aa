// grow.h: a buffer that grows with what it holds, for the parts that keep a text or a picture
// whole.
#ifndef SOBREL_BASE_GROW_H
#define SOBREL_BASE_GROW_H

#include <cstdlib>

namespace sobrel {

// Makes room at p for need items, room being how many it has: twice as
// many as before, from first, so that a buffer that grows with its text
// is copied few times. False, p and room as they were, without memory.
template <class T, class N>
bool grow(T*& p, N& room, N need, N first) {
  if (need <= room) return true;
  N size = room > 0 ? room : first;
  while (size < need) size *= 2;
  void* q = std::realloc(p, static_cast<std::size_t>(size) * sizeof(T));
  if (q == nullptr) return false;
  p = static_cast<T*>(q);
  room = size;
  return true;
}

}  // namespace sobrel

#endif
