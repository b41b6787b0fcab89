#ifndef VEXOBASE_KERNEL_KEMA_EXPORT_H
#define VEXOBASE_KERNEL_KEMA_EXPORT_H

// KEMA_API marks what the kernel stand-in exports. The stand-in sits where
// the host's real modeling kernel would be linked and depends on nothing of
// the library, not even its export macro; on ELF the attribute is the same.
//
// Every header of kernel/ is public: it is the kernel interface that the
// library calls and that a host's own integration calls (start and stop,
// the allocator mode), so <vexobase/VEXOBase.h> includes them all.
#define KEMA_API __attribute__((visibility("default")))

#endif
