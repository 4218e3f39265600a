#pragma once

// Base of the program-wide singletons: the constructor of T sets the pointer, its destructor
// clears it.
template <class T> class uSingleton
{
public:
    static inline T *s_pInstance = nullptr;
};
