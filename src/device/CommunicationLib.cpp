/*
 * Defines the base class's constructor, with no Qt parent, and its default destructor.
 */
#include "CommunicationLib.h"

CommunicationLib::CommunicationLib() : QObject(nullptr) {}

CommunicationLib::~CommunicationLib() = default;
