"""The five-line test of the README, as written there."""


def test_alarm_lights_the_led(instrument):
    instrument.on()
    instrument.wait(seconds=2)
    instrument.trace([(200, 200)] * 50)            # about +6.5 g for a second
    instrument.expect(lambda i: i.led, within=1.0, what="the LED lit")
