"""A host with several addresses opens the first one the system's resolver gives.
The order is the system's: glibc's getaddrinfo sorts the DNS answer by RFC
6724 (here, where no address is routed, it keeps the answer's order); Wine 9
and later sort gethostbyname's addresses by a hash of their bytes drawn anew
for each process, as Windows leaves their order open. The test asks the
system as the program asks, in the same namespace, a few times over; the
addresses' first bytes differ, so that processes that agree by chance are rare."""
import os
import subprocess
import sys

import pytest

ANSWER = ["203.0.113.30", "198.51.100.10", "192.0.2.20", "100.64.0.40", "10.0.0.50"]
ASK = """import socket, sys
for entry in socket.getaddrinfo(sys.argv[1], None, socket.AF_INET, socket.SOCK_STREAM):
    print(entry[4][0])"""


@pytest.mark.zone("multi.test 0 " + " ".join(ANSWER))
def test_first_of_several_addresses(program, resolver):
    if program.kind == "wine":
        ask = [program.wine, os.environ["RESOLVE_PROBE"], "multi.test"]
    else:
        ask = [sys.executable, "-c", ASK, "multi.test"]
    orders = [subprocess.run([*resolver.runner(), *ask], capture_output=True, text=True,
                             check=True).stdout.split() for _ in range(4)]
    for order in orders:
        assert sorted(order) == sorted(ANSWER), f"the system gives {order} for the answer {ANSWER}"
    first = orders[0][0] if all(order == orders[0] for order in orders) else None
    print(f"the system gives every program the order {orders[0]}" if first else
          f"the system gives each program an order of its own: {orders}")

    program.start()
    program.wait_for_input()
    program.type("multi.test")
    program.press_open()
    if first:
        program.expect_opened(f"http://{first}")
    else:
        pages = program.bounds.wait(program.pages, 10000, "no page opened")
        address = pages[0].removeprefix("http://").removesuffix(program.page_suffix)
        if address not in ANSWER:
            program.scratch.fail(f"opened {pages[0]}, no address of the answer {ANSWER}")
    program.wait_for_exit()
    if len(program.pages()) != 1:
        program.scratch.fail(f"opened more than one page: {program.pages()}")
