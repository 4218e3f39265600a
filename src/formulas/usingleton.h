#pragma once

// Holds the one instance of a program-wide object; the object sets and clears it itself.
template <class T> class uSingleton
{
public:
    static inline T *s_pInstance = nullptr;
};
