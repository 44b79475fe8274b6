"""A host with several addresses opens the first one the system's resolver gives.
The order is the system's: glibc's getaddrinfo sorts the DNS answer by RFC
6724 (here, where no address is routed, it keeps the answer's order). The test
asks the system as the program asks, in the same namespace, a few times over."""
import subprocess
import sys

import pytest

ANSWER = ["203.0.113.30", "198.51.100.10", "192.0.2.20", "100.64.0.40", "10.0.0.50"]
ASK = """import socket, sys
for entry in socket.getaddrinfo(sys.argv[1], None, socket.AF_INET, socket.SOCK_STREAM):
    print(entry[4][0])"""


@pytest.mark.zone("multi.test 0 " + " ".join(ANSWER))
def test_first_of_several_addresses(program, resolver):
    orders = [subprocess.run([*resolver.runner(), sys.executable, "-c", ASK, "multi.test"],
                             capture_output=True, text=True, check=True).stdout.split()
              for _ in range(4)]
    for order in orders:
        assert sorted(order) == sorted(ANSWER), f"the system gives {order} for the answer {ANSWER}"
    assert all(order == orders[0] for order in orders), f"the system's orders differ: {orders}"
    print(f"the system gives every program the order {orders[0]}")

    program.start()
    program.wait_for_input()
    program.type("multi.test")
    program.press_open()
    program.expect_opened(f"http://{orders[0][0]}")
    program.wait_for_exit()
    program.expect_opened(f"http://{orders[0][0]}")
