#pragma once

// Points every outside service the program knows (the cloud hosts, the payments API, the
// e-receipt service) at a closed port on 127.0.0.1, so no test can reach a real host; a test
// that needs one of them sets its own fake in its set-up. Address labels a test mapped to its
// fakes are forgotten too.
void pointOutsideHostsAtLoopback();

// Does so before every test and again after it, whatever a test's tear-down put back.
void keepOutsideHostsOnLoopback();
