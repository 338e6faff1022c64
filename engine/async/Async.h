#pragma once
// Everything a task needs in one include.
#include "engine/async/AsyncSemaphore.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhileAlive.h"
