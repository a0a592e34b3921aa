// state.h: where each part of a banner finds its state, in a command and in the library.
//
// A part that keeps something from one piece of text to the next (the
// output buffer, the reader, the composer, the writers of each form, the
// fonts) keeps it in a struct of its own, T, and finds the one in force at
// state_of<T>. A command draws one banner: each part has one state, at an
// address the compiler knows, and the code is what it would be with every
// field a variable of its own. The library (SOBREL_ENGINES) holds any
// number of banners, and each of its engines holds a state of every part;
// a call of an engine, under the library's lock, first points state_of of
// every part at its own (lib/sobrel.cc).
#ifndef SOBREL_BASE_STATE_H
#define SOBREL_BASE_STATE_H

namespace sobrel {

#if SOBREL_ENGINES
template <class T>
inline T* state_of = nullptr;
#else
template <class T>
inline T state_static{};
template <class T>
inline constexpr T* state_of = &state_static<T>;
#endif

}  // namespace sobrel

#endif
