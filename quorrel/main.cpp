/*
 * Starts the quorrel window and returns what the run returns.
 */
#include "form1.h"

#include "forms/application.h"

int main(int argc, char **argv)
{
    return forms::run<quorrel::Form1>(argc, argv, "Quorrel");
}
