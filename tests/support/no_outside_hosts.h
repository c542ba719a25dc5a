#pragma once

// Keeps every test program on 127.0.0.1: before each test and again after it, the address map
// of the tests is emptied and every other host lands on a closed port of 127.0.0.1, so no test
// can reach a real service (a cloud host, the payments API, a printer on a store network). A
// test that needs one of them maps its label to a fake in its set-up.
void keepOutsideHostsOnLoopback();
