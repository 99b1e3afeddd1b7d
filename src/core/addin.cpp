#include "core/addin.h"

namespace {

IAddIn *s_instance = nullptr;

} // namespace

IAddIn::~IAddIn()
{
    if (s_instance == this)
        s_instance = nullptr;
}

IAddIn *IAddIn::instance()
{
    return s_instance;
}

void IAddIn::setInstance(IAddIn *addIn)
{
    s_instance = addIn;
}
