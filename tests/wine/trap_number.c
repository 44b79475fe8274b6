/* Preloaded into 32-bit Wine running under user-mode emulation: the emulator
 * leaves the trap number of a fault's signal context at -1, and Wine's fault
 * handlers turn a fault into a Windows exception by that number. This fills it
 * in from the signal before Wine's handler reads it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stddef.h>
#include <ucontext.h>

typedef void (*fault_handler)(int, siginfo_t*, void*);

static fault_handler handlers[NSIG];

static int is_fault(int signal) {
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGTRAP ||
           signal == SIGFPE;
}

static int trap_number(int signal, const siginfo_t* info) {
    switch (signal) {
    case SIGSEGV:
    case SIGBUS:
        return 14; /* page fault */
    case SIGILL:
        return 6; /* invalid opcode */
    case SIGTRAP:
        return info->si_code == TRAP_TRACE ? 1 : 3; /* single step, breakpoint */
    case SIGFPE:
        switch (info->si_code) {
        case FPE_INTDIV:
            return 0;
        case FPE_INTOVF:
            return 4;
        default:
            return 16; /* x87 floating-point error */
        }
    default:
        return -1;
    }
}

static void fill_in_trap_number(int signal, siginfo_t* info, void* context) {
    greg_t* trap = &((ucontext_t*)context)->uc_mcontext.gregs[REG_TRAPNO];
    if (*trap == -1)
        *trap = trap_number(signal, info);
    handlers[signal](signal, info, context);
}

int sigaction(int signal, const struct sigaction* action, struct sigaction* old) {
    static int (*next)(int, const struct sigaction*, struct sigaction*);
    if (next == NULL)
        *(void**)&next = dlsym(RTLD_NEXT, "sigaction"); /* the POSIX way to a function's address */
    if (action == NULL || !(action->sa_flags & SA_SIGINFO) || !is_fault(signal))
        return next(signal, action, old);
    struct sigaction wrapped = *action;
    handlers[signal] = action->sa_sigaction;
    wrapped.sa_sigaction = fill_in_trap_number;
    return next(signal, &wrapped, old);
}
