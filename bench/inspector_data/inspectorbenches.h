#pragma once

// Each prints its figures beside its target.
void runIconSearchBench();
void runPresetStoreBench();
