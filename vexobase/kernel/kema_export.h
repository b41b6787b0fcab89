#ifndef VEXOBASE_KERNEL_KEMA_EXPORT_H
#define VEXOBASE_KERNEL_KEMA_EXPORT_H

// KEMA_API marks what the kernel stand-in exports. The stand-in sits where
// the host's real modeling kernel would be linked and depends on nothing of
// the library, not even its export macro; on ELF the attribute is the same.
//
// It exports only what hosts and modules call: the kernel's wrapper
// VEXOKemaKernel, through which a host's integration starts and stops the
// kernel on its threads (VEXOKemaKernel.h, the one public header of kernel/
// besides this one). The rest of kernel/ is what the library itself calls
// on the kernel (the lock, the worker threads, the per-thread variables, the
// error frame, the memory manager, the resolutions and the spline start-up
// calls), together with the counters and switches through which the tests
// watch and steer it: internal headers, compiled into libVEXOBase.so with
// hidden visibility, so that no host or module comes to rely on a stand-in
// that a real kernel replaces. Tests reach them by linking the library's
// objects statically.
#define KEMA_API __attribute__((visibility("default")))

#endif
