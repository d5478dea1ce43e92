/*
 * Hands out one process-wide FileDropManager, created on first use.
 */
#include "state/filedropmanager.h"

FileDropManager &FileDropManager::shared()
{
    static FileDropManager store;
    return store;
}
