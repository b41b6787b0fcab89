#include <vexobase/containers/VEXOList.h>

VEXOList::~VEXOList() = default;

void VEXOList::PushBack(void* value) { PushBackNode(new VEXOListNode(value)); }

void VEXOList::PushFront(void* value) { PushFrontNode(new VEXOListNode(value)); }
