import type { ChannelStatus } from '../live/SignalSocket';

/** The sidebar's word on the live channel. */
export function channelStatusText(status: ChannelStatus): string {
  switch (status) {
    case 'live':
      return 'Live feed';
    case 'reconnecting':
      return 'Reconnecting...';
    case 'polling':
      return 'Reconnecting... · updating every 30 s';
  }
}
