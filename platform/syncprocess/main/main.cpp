/*
 * Passes the command line to `syncprocess::run`, whose result becomes the exit code.
 */
#include "syncprocess/run.h"

int main(int argc, char **argv)
{
    return syncprocess::run(argc, argv);
}
