/*
 * Entry point; all work, including ending the process, happens inside host::run.
 */
#include "host/app.hpp"

int main() { host::run(); }
