/*
 * Gives the observer interfaces their fixed type answers and their do-nothing notifications. Each
 * getType returns a constant, and the empty bodies ignore their arguments, so a derived observer
 * replaces just the calls it wants and need not call the base. No state is kept here.
 */
#include <vexobase/modeldata/Gk_Observer.h>

void Gk_Observer::notify() {}
// Protected and not virtual, so host code cannot delete an observer through a Gk_Observer pointer.
Gk_Observer::~Gk_Observer() = default;

Gk_Observer::Type Gk_IntObserver::getType() const { return IntValue; }
void Gk_IntObserver::setInt(int) {}
Gk_IntObserver::~Gk_IntObserver() = default;

Gk_Observer::Type Gk_RealObserver::getType() const { return RealValue; }
void Gk_RealObserver::setDouble(double) {}
Gk_RealObserver::~Gk_RealObserver() = default;

Gk_Observer::Type Gk_TextObserver::getType() const { return TextValue; }
void Gk_TextObserver::setString(const Gk_String&) {}
Gk_TextObserver::~Gk_TextObserver() = default;

Gk_Observer::Type Gk_ProgressObserver::getType() const { return Progress; }
void Gk_ProgressObserver::setMax(int) {}
void Gk_ProgressObserver::setDone(int) {}
void Gk_ProgressObserver::setOver(double) {}
void Gk_ProgressObserver::setIntInfo(int) {}
void Gk_ProgressObserver::setDoubleInfo(double) {}
void Gk_ProgressObserver::setStringInfo(const Gk_String&) {}
Gk_ProgressObserver::~Gk_ProgressObserver() = default;

Gk_Observer::Type Gk_EntityObserver::getType() const { return EntityCallback; }
// The default neither keeps nor frees the two pointers.
void Gk_EntityObserver::setEntityCallback(void*, void*) {}
Gk_EntityObserver::~Gk_EntityObserver() = default;
