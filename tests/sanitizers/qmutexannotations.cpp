// Linked into the tests under ThreadSanitizer only. Qt 5 is not built for the checker and its
// QMutex locks with a futex the checker cannot see, so everything the program guards with a
// QMutex would look unguarded. These stand in for QMutex's lock calls from the program's code,
// call Qt's own and tell the checker what they did.
#include <QMutex>

#include <dlfcn.h>

#include <cstdlib>

extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);

namespace {
template <typename Function>
Function qtOwn(const char *symbol)
{
    void *own = dlsym(RTLD_NEXT, symbol);
    if (!own)
        std::abort();
    return reinterpret_cast<Function>(own);
}
} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto own = qtOwn<void (*)(QMutex *)>("_ZN6QMutex4lockEv");
    own(this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const auto own = qtOwn<bool (*)(QMutex *, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = own(this, timeout);
    if (locked)
        __tsan_acquire(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const auto own = qtOwn<void (*)(QMutex *)>("_ZN6QMutex6unlockEv");
    __tsan_release(this);
    own(this);
}

// QtConcurrent hands a task to a pool thread, and its end back to the waiter, under locks inside
// Qt as well. The task's start and end pass through these calls from the program's code (the
// starting thread reports it started before queuing it; the pool thread asks whether it was
// cancelled before it runs the task and reports it finished after); the future's mutex stands
// for the hand-over, as it does for the results.
#include <QFutureInterfaceBase>

void QFutureInterfaceBase::reportStarted()
{
    static const auto own =
        qtOwn<void (*)(QFutureInterfaceBase *)>("_ZN20QFutureInterfaceBase13reportStartedEv");
    own(this);
    __tsan_release(mutex());
}

bool QFutureInterfaceBase::isCanceled() const
{
    static const auto own = qtOwn<bool (*)(const QFutureInterfaceBase *)>(
        "_ZNK20QFutureInterfaceBase10isCanceledEv");
    __tsan_acquire(mutex());
    return own(this);
}

void QFutureInterfaceBase::reportFinished()
{
    static const auto own =
        qtOwn<void (*)(QFutureInterfaceBase *)>("_ZN20QFutureInterfaceBase14reportFinishedEv");
    __tsan_release(mutex());
    own(this);
}

void QFutureInterfaceBase::waitForFinished()
{
    static const auto own =
        qtOwn<void (*)(QFutureInterfaceBase *)>("_ZN20QFutureInterfaceBase15waitForFinishedEv");
    own(this);
    __tsan_acquire(mutex());
}
