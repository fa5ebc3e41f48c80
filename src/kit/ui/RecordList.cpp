// RecordList.h is templates and one base class: this source compiles the base's meta-object code.
#include "kit/ui/RecordList.h"

#include "moc_RecordList.cpp"
